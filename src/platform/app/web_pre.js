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
  wingleLockData(function() {
    FS.syncfs(true, function(err) {
      if (err) console.warn('saved progress could not be loaded from the browser storage: ' + err);
      removeRunDependency('wingle-data');
    });
  });
});

// One game owns /data: the tabs of one browser profile share its storage, and each keeps its own
// copy in memory, so a second tab saving would put back what the first had replaced. The first
// tab holds the Web Lock "data folder /data" for as long as it lives; a tab that finds it held
// sets Module.wingleFolderLock to 'taken' and never stores anything (the game reads this before
// it plays, src/platform/prefs/web_folder_lock.cpp). Where the browser has no Web Locks (an
// older one, or a page not served over https or from this machine), it is 'unlocked' and the
// game plays as before, on its own copy.
Module['wingleFolderLock'] = 'unlocked';
function wingleLockData(then) {
  if (!(typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request)) {
    then();
    return;
  }
  var decided = false;
  var decide = function(state) {
    if (decided) return;
    decided = true;
    Module['wingleFolderLock'] = state;
    then();
  };
  var refused = function(e) {
    console.warn('the data folder could not be locked: ' + e);
    decide('unlocked');
  };
  try {
    navigator.locks.request('data folder /data', {ifAvailable: true}, function(lock) {
      if (!lock) {
        decide('taken');
        return;
      }
      decide('owned');
      return new Promise(function() {});  // held until the page goes
    }).catch(refused);
  } catch (e) {
    refused(e);
  }
}

// Stores every file of /data in one IndexedDB transaction started at once, in the same shape as
// FS.syncfs stores them. A page being hidden or closed may never run another callback, and
// FS.syncfs first reads what is stored (a round trip) before it writes; this writes in the very
// event that asks, and commits at once. Files removed since are dropped by the next FS.syncfs.
Module['wingleStoreNow'] = function() {
  if (Module['wingleFolderLock'] === 'taken') return true;  // another tab's data: never written
  var db = IDBFS.dbs['/data'];
  if (!db) return false;
  try {
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    FS.readdir('/data').forEach(function(name) {
      var path = '/data/' + name;
      var stat = FS.stat(path);
      if (!FS.isFile(stat.mode)) return;
      var node = FS.lookupPath(path).node;
      store.put({'timestamp': stat.mtime, 'mode': stat.mode,
                 'contents': MEMFS.getFileDataAsTypedArray(node)}, path);
    });
    transaction.onerror = function(e) {
      console.warn('saved progress could not be stored: ' + transaction.error);
      e.preventDefault();
    };
    if (transaction.commit) transaction.commit();
    return true;
  } catch (e) {
    console.warn('saved progress could not be stored: ' + e);
    return false;
  }
};
