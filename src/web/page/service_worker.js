// Keeps a copy of the page's files so the game starts offline after the first visit. The
// network comes first, so a new build is played as soon as it is served; the copy answers only
// when the network does not. Copies keep their headers, the cross-origin isolation among them.
const CACHE = 'bear-rescue-v1';
const FILES = ['./', 'index.html', 'bear-rescue.js', 'bear-rescue.wasm', 'bear-rescue.data',
               'bear-rescue.worker.js', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const path = url.pathname.replace(/^.*\//, '') || './';
  const kept = FILES.includes(path) || url.pathname.endsWith('/');
  if (!kept) return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(event.request, copy));
    }
    return response;
  }).catch(() => caches.match(event.request, {ignoreSearch: true})));
});
