// Runs before the game's main(): the page's saved data, and the variables the page asks for.
//
// The data folder is /data, an IDBFS mount: emscripten keeps it in IndexedDB database "/data",
// object store "FILE_DATA", one record per file keyed by its full path ("/data/prefs.json",
// "/data/reminders.json"), whose value holds `contents` (a Uint8Array of the file's bytes),
// `timestamp` and `mode`. The game starts only after it has been loaded from there, so its first
// read sees what was saved.
//
// Module.wingleEnv (an object of strings, set by the page) becomes the game's environment, as a
// shell's variables would on the desktop: {WINGLE_OFFLINE: '1'} keeps every web request off.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].unshift(function() {
  var env = Module['wingleEnv'] || {};
  for (var name in env) ENV[name] = String(env[name]);
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('wingle-data');
  FS.syncfs(true, function(err) {
    if (err) console.warn('saved progress could not be loaded from the browser storage: ' + err);
    removeRunDependency('wingle-data');
  });
});
