// The browser build played as a phone's player would: served as scripts/web.sh serves it,
// opened in headless Chromium at a phone's size, touched through the DevTools protocol.
// BEAR_WEB_BUILD names the built page's folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { Browser, sleep } from './browser.mjs';
import { decodePng, regions } from './png_pixels.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const pageFolder = process.env.BEAR_WEB_BUILD || path.join(root, 'build-web/web');
const RATIO = 3;

let server, base, browser;

async function serve() {
  const child = spawn(process.execPath, [path.join(root, 'scripts/web_serve.mjs'), pageFolder, '--port', '0'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const match = text.match(/served at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) resolve(match[1]);
    });
    child.on('exit', (code) => reject(new Error(`the page server exited with ${code}`)));
  });
  return { child, address };
}

before(async () => {
  ({ child: server, address: base } = await serve());
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// The picture's pale ice (chunks, floes), the green of the big buttons.
const isIce = (r, g, b) => r > 200 && g > 225 && b > 235;
const isButtonGreen = (r, g, b) => g > 150 && r < 90 && b < 120;

async function picture(page) { return decodePng(await page.screenshot()); }

// The biggest green button's centre in CSS pixels.
async function greenButton(page) {
  const [button] = regions(await picture(page), isButtonGreen, 3).filter((r) => r.count > 5000);
  assert.ok(button, 'no green button on the screen');
  return { x: button.x / RATIO, y: button.y / RATIO };
}

// Level 1's two chunks stand on one row: the long one (three cells) and the short one right of it.
function levelOneChunks(image) {
  const ice = regions(image, isIce, 3).filter((r) => r.count > 3000 && r.bottom < image.height * 0.85);
  const long = ice.find((r) => r.width > 2.5 * r.height);
  assert.ok(long, 'the long chunk is not on the screen');
  const short = ice.find((r) => r !== long && Math.abs(r.y - long.y) < long.height / 2 && r.left > long.right);
  assert.ok(short, 'the short chunk is not beside the long one');
  return { long, short };
}

// A first visit asks for consent over the menu; a player taps its green proceed button.
async function openGame(page, query = '?timeline') {
  await page.goto(base + query);
  await page.waitForLine(/state menuIdle/);
  await page.waitForLine(/level text LEVEL \d+/);
  if (!page.console.some((l) => /first time choice/.test(l))) return;
  await sleep(1500);
  const proceed = await greenButton(page);
  await page.tap(proceed.x, proceed.y);
  await page.waitForLine(/Consent: analytics allowed, ads allowed/, 10000);
  await sleep(500);
}

// Pictures a person can look at after the run, beside the built page.
const screenshotFolder = path.join(pageFolder, '..', 'test-screenshots');
function keepPicture(name, png) {
  fs.mkdirSync(screenshotFolder, { recursive: true });
  fs.writeFileSync(path.join(screenshotFolder, name), png);
}

async function startLevel(page) {
  // The menu's camera settles before the button takes taps.
  await sleep(1500);
  const start = await greenButton(page);
  await page.tap(start.x, start.y);
  await page.waitForLine(/state gamePlay/, 20000);
  await sleep(800);
}

test('level 1 is solved by touch: the short chunk dragged to the free corner opens the lane and the boat rows', async () => {
  const page = await browser.newPage({ width: 390, height: 844, ratio: RATIO });
  await openGame(page);
  assert.match(page.console.find((l) => /level text/.test(l)), /LEVEL 1/, 'a fresh browser starts at level 1');
  assert.ok(await page.evaluate('self.crossOriginIsolated'), 'the page is served isolated, as its threads need');
  await startLevel(page);

  const before = await picture(page);
  assert.equal(before.width, 390 * RATIO, 'the canvas is drawn at the device pixel ratio');
  const { long, short } = levelOneChunks(before);
  // The free top-left cell: above the long chunk's first cell.
  const pitch = long.width / 3;
  const to = { x: (long.left + pitch / 2) / RATIO, y: (long.y - long.height * 1.1) / RATIO };
  const from = { x: short.x / RATIO, y: short.y / RATIO };
  // A second finger rests on the sea all along: it must neither drag nor end the drag.
  const resting = { x: 40, y: 120, id: 7 };
  await page.touch('touchStart', [{ ...from, id: 1 }]);
  await sleep(150);
  await page.touch('touchStart', [{ ...from, id: 1 }, resting]);
  for (let i = 1; i <= 12; ++i) {
    const t = i / 12;
    await page.touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }, resting]);
    await sleep(30);
  }
  await sleep(200);
  await page.touch('touchEnd', [resting]);
  await sleep(100);
  await page.touch('touchEnd', []);

  await page.waitForLine(/path solved/, 15000);
  await page.waitForLine(/boat started/, 15000);
  await page.waitForLine(/boat reached bear/, 30000);

  const afterPng = await page.screenshot();
  keepPicture('after_drag.png', afterPng);
  const afterMove = decodePng(afterPng);
  const moved = regions(afterMove, isIce, 3).filter((r) => r.count > 3000 && r.bottom < afterMove.height * 0.85);
  assert.ok(!moved.some((r) => Math.abs(r.x - short.x) < short.width / 3 && Math.abs(r.y - short.y) < short.height / 3),
            'the short chunk left its cell');
  assert.ok(moved.some((r) => Math.abs(r.x - to.x * RATIO) < pitch / 2 && Math.abs(r.y - to.y * RATIO) < long.height),
            'the short chunk stands in the top-left cell');

  // The level's end offers the next level; its progress is kept in the browser.
  await page.waitForLine(/state levelEnd/, 30000);
  await sleep(2500);
  const next = await greenButton(page);
  await page.tap(next.x, next.y);
  await page.waitForLine(/progress saved/, 20000);
  const persisted = await page.evaluate('Module.bearPersisted || 0');
  await page.waitFor(`(Module.bearPersisted || 0) > ${persisted} && !Module.bearSyncing`, 20000);

  await openGame(page);
  assert.match(page.console.find((l) => /level text/.test(l)), /LEVEL 2/, 'a reload goes on at level 2');
});

// A loopback collector of another origin than the page's, so it answers the browser's CORS
// preflight; `answer` handles each POST. Returns its address and how to close it.
async function startCollector(answer) {
  const collector = http.createServer((request, response) => {
    response.setHeader('Access-Control-Allow-Origin', '*');
    response.setHeader('Access-Control-Allow-Headers', 'Content-Type');
    response.setHeader('Access-Control-Allow-Methods', 'POST, GET');
    if (request.method === 'OPTIONS') { response.writeHead(204).end(); return; }
    answer(request, response);
  });
  await new Promise((resolve) => collector.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${collector.address().port}/events`, close: () => collector.close() };
}

// A page whose saved settings name the collector, reopened so the game reads them.
async function pageSendingTo(collectorUrl) {
  const page = await browser.newPage();
  await openGame(page);
  await page.evaluate(`Module.FS.writeFile('/data/sdk_settings.json', JSON.stringify({pipeline: {collectorUrl: ${JSON.stringify(collectorUrl)}}})), Module.bearPersist(), true`);
  await page.waitFor('!Module.bearSyncing && Module.bearPersisted > 0', 20000);
  await openGame(page);
  return page;
}

test('with a collector set in the saved settings, the page sends its events to it', async () => {
  const received = [];
  const collector = await startCollector((request, response) => {
    let body = '';
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => { received.push({ method: request.method, url: request.url, body }); response.writeHead(200).end('{}'); });
  });
  try {
    const page = await pageSendingTo(collector.url);
    const started = Date.now();
    while (!received.some((r) => r.method === 'POST' && r.url === '/events') && Date.now() - started < 30000) await sleep(100);
    const posts = received.filter((r) => r.method === 'POST' && r.url === '/events');
    assert.ok(posts.length > 0, 'the collector heard nothing; the page said:\n' + page.console.slice(-20).join('\n'));
    const events = posts.flatMap((p) => JSON.parse(p.body).events);
    assert.ok(events.length > 0, 'a batch holds events');
    for (const e of events) {
      assert.equal(typeof e.id, 'string', 'each event keeps its unique id');
      assert.ok(e.sdk && e.name, `each event names its SDK and itself: ${JSON.stringify(e)}`);
    }
  } finally {
    collector.close();
  }
});

test('a collector\'s answer longer than the limit is cut off as it arrives, not waited out', async () => {
  const held = [];
  const collector = await startCollector((request, response) => {
    request.resume();
    // More than the upload's limit of 64 KiB, then the answer never ends: only a client that
    // stops reading at the limit hears of it.
    response.writeHead(200, { 'Content-Type': 'application/json' });
    response.write('x'.repeat(256 * 1024));
    held.push(response);
  });
  try {
    const page = await pageSendingTo(collector.url);
    await page.waitForLine(/Analytics upload failed: the answer is longer than 65536 bytes/, 30000);
  } finally {
    for (const response of held) response.destroy();
    collector.close();
  }
});

// The page's visibility as the browser reports it; headless pages never go hidden of their own.
const setVisibility = (hidden) => `Object.defineProperty(document, 'hidden', {value: ${hidden}, configurable: true}),
  Object.defineProperty(document, 'visibilityState', {value: '${hidden ? 'hidden' : 'visible'}', configurable: true}),
  document.dispatchEvent(new Event('visibilitychange')), true`;
const audioState = `Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state).join()`;

test('sound plays after the first touch; a hidden page pauses its sound and keeps the progress, and sounds again when shown', async () => {
  const page = await browser.newPage();
  await openGame(page, '?timeline');
  // Headless Chromium lets a page sound before any gesture, so only the unlock's outcome shows.
  await startLevel(page);
  await page.waitFor(`${audioState} === 'running'`, 5000);

  const persisted = await page.evaluate('Module.bearPersisted || 0');
  await page.evaluate(setVisibility(true));
  await page.waitForLine(/The page is hidden: the game, its sound and the attribution session pause/, 5000);
  await page.waitFor(`${audioState} === 'suspended'`, 5000);
  await page.waitFor(`(Module.bearPersisted || 0) > ${persisted}`, 10000);

  await page.evaluate(setVisibility(false));
  await page.waitForLine(/The page is shown: the game goes on/, 5000);
  await page.waitFor(`${audioState} === 'running'`, 5000);
});

test('after one visit the page starts without its server: the service worker answers from its copy', async () => {
  const own = await serve();
  try {
    const page = await browser.newPage();
    await page.goto(own.address + '?timeline');
    await page.waitForLine(/state menuIdle/);
    await page.waitFor(`navigator.serviceWorker.ready.then(() => caches.open('bear-rescue-v1'))
      .then((c) => c.keys()).then((k) => k.length >= 8)`, 20000);
    assert.ok(await page.evaluate(`fetch('manifest.webmanifest').then((r) => r.json()).then((m) => m.display === 'fullscreen' && m.icons.length > 0)`),
              'the page names its manifest for the home screen');
    own.child.kill();
    await new Promise((resolve) => own.child.once('exit', resolve));
    await openGame(page, '?timeline');
    assert.ok(await page.evaluate('self.crossOriginIsolated'), 'the kept copies keep the isolation headers');
  } finally {
    own.child.kill();
  }
});

test('the canvas follows the screen: drawn at the device pixel ratio, a portrait column when the phone turns', async () => {
  const page = await browser.newPage({ width: 360, height: 780, ratio: 2 });
  await openGame(page);
  const size = `(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()`;
  await page.waitFor(`${size}.join() === '720,1560'`, 5000);
  await page.send('Emulation.setDeviceMetricsOverride', { width: 780, height: 360, deviceScaleFactor: 2, mobile: true });
  // Turned, the game keeps its portrait shape, as tall as the screen.
  await page.waitFor(`${size}.join() === '540,720'`, 5000);
  const turned = await picture(page);
  const pageBackground = [0x1b, 0x2a, 0x3a];
  assert.deepEqual([...turned.at(10, 360).subarray(0, 3)], pageBackground, 'beside the column is the page');
  assert.notDeepEqual([...turned.at(780, 360).subarray(0, 3)], pageBackground, 'the game is drawn in the column');
});

test('a desktop browser plays with the mouse', async () => {
  const page = await browser.newPage({ width: 540, height: 960, ratio: 1 });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });
  await page.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });
  await openGame(page);
  await sleep(1500);
  const [button] = regions(await picture(page), isButtonGreen, 3).filter((r) => r.count > 2000);
  assert.ok(button, 'TAP TO START is on the screen');
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, x: button.x, y: button.y, button: 'left', clickCount: 1 });
  await page.waitForLine(/state gamePlay/, 20000);
});

test('the page\'s video element plays the shipped clip and lends its pictures to the game', async () => {
  const page = await browser.newPage();
  await openGame(page);
  const id = await page.evaluate(`Module.bearVideoOpen('/content/video/demo_ad.mp4')`);
  assert.ok(id > 0, 'the browser plays MP4');
  await page.waitFor(`Module.bearVideoState(${id}) === 1`, 15000);
  await sleep(500);
  const colours = await page.evaluate(`(() => {
    const w = 64, h = 96, at = Module._malloc(w * h * 4);
    const lent = Module.bearVideoPicture(${id}, at, w, h);
    const pixels = new Uint8Array(wasmMemory.buffer, at, w * h * 4).slice();
    Module._free(at);
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 37) seen.add(pixels[i] >> 4 << 8 | pixels[i + 1] >> 4 << 4 | pixels[i + 2] >> 4);
    return lent ? seen.size : 0;
  })()`);
  assert.ok(colours > 3, `the picture lent is the clip's, not blank (${colours} colours)`);
  await page.evaluate(`Module.bearVideoClose(${id}), true`);
  assert.equal(await page.evaluate(`Module.bearVideoState(${id})`), -1, 'a closed clip is gone');
});

test('the game hears the browser go offline and online again', async () => {
  const page = await browser.newPage();
  await openGame(page);
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.waitForLine(/The browser is offline/, 10000);
  await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.waitForLine(/The browser is online again/, 10000);
});

test('the pause menu\'s full screen button puts the page in full screen and takes it out again', async () => {
  const page = await browser.newPage();
  await openGame(page);
  await sleep(1500);
  const image = await picture(page);
  // The pause button: the dark square at the top right.
  const [pause] = regions(image, (r, g, b) => r < 40 && g > 40 && g < 70 && b > 80 && b < 120, 3)
    .filter((r) => r.top < image.height * 0.1 && r.left > image.width * 0.7);
  assert.ok(pause, 'the pause button is on the screen');
  await page.tap(pause.x / RATIO, pause.y / RATIO);
  await sleep(1200);
  // The menu's switches are its blue buttons: music, sound, full screen, from the top.
  const switches = () => picture(page).then((img) => regions(img, (r, g, b) => r > 45 && r < 75 && g > 90 && g < 120 && b > 150 && b < 185, 3)
    .filter((r) => r.count > 5000).sort((a, b) => a.y - b.y));
  const fullScreen = (await switches())[2];
  assert.ok(fullScreen, 'the full screen switch is on the menu');
  await page.tap(fullScreen.x / RATIO, fullScreen.y / RATIO);
  await page.waitFor('document.fullscreenElement === document.documentElement', 5000);
  await sleep(500);
  await page.tap(fullScreen.x / RATIO, fullScreen.y / RATIO);
  await page.waitFor('document.fullscreenElement === null', 5000);
});
