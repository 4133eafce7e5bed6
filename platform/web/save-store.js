// The browser game's folders, set up before main() runs:
//   /save  the save store's folder (the game is started with --data-dir /save), kept in the
//          page's IndexedDB: read in before the game starts, written back after every store
//          transaction (the store calls Module.vmqSaveChanged) and when the page is hidden.
//   /page  files the page fetched from next to index.html: online.json for the browser host.
//
// One save, any number of tabs: the tab that plays owns the save (the Web Lock "vmqotl-save")
// and is the only one that reads it in and writes it back. A tab opened while another plays
// says so and offers to play here; choosing that asks the owner (over the broadcast channel
// "vmqotl") to write its save back, stop and let go of the lock, and only then reads the save
// in: nothing either tab saved is lost. A browser without Web Locks plays as before, alone.

Module['arguments'] = ['--data-dir', '/save'];
Module['preRun'] = Module['preRun'] || [];

(function () {
  var LOCK = 'vmqotl-save';
  var syncing = false;   // one copy at a time: IndexedDB copies must not overlap
  var again = false;     // a change came during the copy: copy once more after it
  var owner = true;      // this tab may write the save (false once it has handed it over)
  var afterCopy = [];    // called once the copies now under way have finished
  Module['vmqSaveCopies'] = 0;  // finished copies (the browser checks wait on these)

  function settled() { return !syncing && !again; }

  function copyToIndexedDb() {
    if (!owner) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('save: writing the save to IndexedDB failed: ' + error);
      else Module['vmqSaveCopies']++;
      if (again) { again = false; copyToIndexedDb(); return; }
      var waiting = afterCopy; afterCopy = [];
      waiting.forEach(function (f) { f(); });
    });
  }
  Module['vmqSaveChanged'] = copyToIndexedDb;
  Module['vmqSaveSettled'] = settled;

  /// Writes the save back one last time, then stops the game for good in this tab.
  function handOver(then) {
    afterCopy.push(function () {
      owner = false;
      if (Module['vmqStopGame']) Module['vmqStopGame']();
      then();
    });
    if (settled()) copyToIndexedDb();
  }

  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('vmqotl') : null;
  var releaseLock = null;  // set while this tab holds the lock

  function readSave() {
    FS.syncfs(true, function (error) {
      if (error) console.error('save: reading the save from IndexedDB failed, starting without it: ' + error);
      removeRunDependency('save from IndexedDB');
    });
  }

  function takeLock(wait) {
    return navigator.locks.request(LOCK, { ifAvailable: !wait }, function (lock) {
      if (!lock) return false;
      return new Promise(function (release) { releaseLock = release; readSave(); });
    });
  }

  function becomeOwner() {
    if (!(navigator.locks && channel)) { readSave(); return; }
    if (channel) {
      channel.onmessage = function (event) {
        if (event.data !== 'play-here' || !releaseLock || !owner) return;
        handOver(function () {
          vmqPage.showCard('vmqotl is now played in another tab. Its progress is saved.',
                           'Play here', function () { location.reload(); });
          var release = releaseLock; releaseLock = null; release();
        });
      };
    }
    takeLock(false).then(function (got) {
      if (got !== false) return;
      vmqPage.showCard('vmqotl is open in another tab.', 'Play here', function () {
        vmqPage.showCard('Moving the game to this tab…');
        takeLock(true).then(function () {});
        channel.postMessage('play-here');
        // The owner may be gone without a word (closed, crashed): the lock is then free and
        // the request above gets it at once.
        var shown = setInterval(function () {
          if (releaseLock) { clearInterval(shown); vmqPage.hideCard(); }
        }, 50);
      });
    });
  }

  Module['preRun'].push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('save from IndexedDB');
    becomeOwner();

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
