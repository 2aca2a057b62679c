// Runs before the game's own code (emscripten's --pre-js), in the page and in its workers.
if (typeof document !== 'undefined') {
  // The page's address carries the game's options: ?autoplay&levels=2 is --autoplay --levels 2.
  Module.arguments = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    Module.arguments.push('--' + key);
    if (value !== '') Module.arguments.push(value);
  });
  Module.canvas = document.getElementById('canvas');

  Module.bearShowMessage = function (text) {
    var box = document.getElementById('message');
    if (box) { box.textContent = text; box.hidden = false; }
  };

  // The data folder is kept in the browser's IndexedDB: loaded before main, copied back after
  // each save. One copy runs at a time; a save during one is copied when it ends.
  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('saved-data');
    FS.syncfs(true, function (error) {
      if (error) console.warn('bear-rescue: the saved data could not be read: ' + error);
      removeRunDependency('saved-data');
    });
  });
  Module.bearSyncing = false;
  var persistAgain = false;
  Module.bearPersist = function () {
    if (Module.bearSyncing) { persistAgain = true; return; }
    Module.bearSyncing = true;
    FS.syncfs(false, function (error) {
      Module.bearSyncing = false;
      if (error) console.warn('bear-rescue: the progress could not be kept in this browser: ' + error);
      else Module.bearPersisted = (Module.bearPersisted || 0) + 1;
      if (persistAgain) { persistAgain = false; Module.bearPersist(); }
    });
  };
  Module.onRuntimeInitialized = function () {
    Module.bearStarted = performance.now();
  };
}

// The clips of the game's video players, each a muted <video> element that plays from a copy
// of the file and lends its picture frame by frame (web_video_decoder.cpp).
if (typeof document !== 'undefined') {
  var videos = {};
  var nextVideo = 1;
  Module.bearVideoOpen = function (path) {
    var probe = document.createElement('video');
    if (!probe.canPlayType('video/mp4')) return 0;
    var id = nextVideo++;
    var url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'video/mp4' }));
    probe.muted = true; probe.playsInline = true; probe.preload = 'auto'; probe.src = url;
    var entry = { element: probe, url: url, failed: false, canvas: document.createElement('canvas') };
    probe.addEventListener('error', function () { entry.failed = true; });
    probe.addEventListener('canplay', function () { probe.play().catch(function () {}); }, { once: true });
    videos[id] = entry;
    return id;
  };
  Module.bearVideoState = function (id) {
    var entry = videos[id];
    if (!entry || entry.failed) return -1;
    return entry.element.readyState >= 2 ? 1 : 0;
  };
  Module.bearVideoPicture = function (id, pointer, width, height) {
    var entry = videos[id];
    if (!entry) return 0;
    var canvas = entry.canvas;
    if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
    var context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(entry.element, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, pointer);
    return 1;
  };
  Module.bearVideoClose = function (id) {
    var entry = videos[id];
    if (!entry) return;
    entry.element.pause();
    entry.element.removeAttribute('src');
    URL.revokeObjectURL(entry.url);
    delete videos[id];
  };
}

// Full screen for the whole page, so the game keeps its portrait column on a wide screen.
if (typeof document !== 'undefined') {
  Module.bearFullScreen = function (wanted) {
    var page = document.documentElement;
    if (!wanted) {
      if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
      return;
    }
    if (document.fullscreenElement || !page.requestFullscreen) return;
    page.requestFullscreen({ navigationUI: 'hide' }).catch(function () {
      var retry = function () { page.requestFullscreen({ navigationUI: 'hide' }).catch(function () {}); };
      document.addEventListener('touchend', retry, { once: true, capture: true });
      document.addEventListener('mouseup', retry, { once: true, capture: true });
    });
  };
}
