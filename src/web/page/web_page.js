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
