// Saves live in the browser's IndexedDB: the data folder is loaded from it before the game
// starts and written back after every change the game makes (Files calls Module.persistSaves).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/brindlemoor';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saves could not be loaded: ' + err);
    removeRunDependency('saves');
  });
  // One write-back at a time; changes made meanwhile are written by one more pass.
  var busy = false, again = false;
  Module.persistSaves = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('saves could not be stored: ' + err);
      Module.savesStored = (Module.savesStored || 0) + 1;
      if (again) { again = false; Module.persistSaves(); }
    });
  };
});
