// The browser game's folders, set up before main() runs:
//   /save  the save store's folder (the game is started with --data-dir /save), kept in the
//          page's IndexedDB: read in before the game starts, written back after every store
//          transaction (the store calls Module.vmqSaveChanged) and when the page is hidden.
//   /page  files the page fetched from next to index.html: online.json for the browser host,
//          when the server has one.

Module['arguments'] = ['--data-dir', '/save'];
Module['preRun'] = Module['preRun'] || [];

(function () {
  var syncing = false;   // one copy at a time: IndexedDB copies must not overlap
  var again = false;     // a change came during the copy: copy once more after it
  Module['vmqSaveCopies'] = 0;  // finished copies (the browser check waits on these)

  function copyToIndexedDb() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('save: writing the save to IndexedDB failed: ' + error);
      else Module['vmqSaveCopies']++;
      if (again) { again = false; copyToIndexedDb(); }
    });
  }
  Module['vmqSaveChanged'] = copyToIndexedDb;
  Module['vmqSaveSettled'] = function () { return !syncing && !again; };

  Module['preRun'].push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('save from IndexedDB');
    FS.syncfs(true, function (error) {
      if (error) console.error('save: reading the save from IndexedDB failed, starting without it: ' + error);
      removeRunDependency('save from IndexedDB');
    });

    FS.mkdir('/page');
    addRunDependency('online.json');
    fetch('online.json', { cache: 'no-cache' })
      .then(function (r) { return r.ok ? r.arrayBuffer() : null; })
      .then(function (body) { if (body) FS.writeFile('/page/online.json', new Uint8Array(body)); })
      .catch(function () {})
      .then(function () { removeRunDependency('online.json'); });
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copyToIndexedDb();
  });
  window.addEventListener('pagehide', copyToIndexedDb);
})();
