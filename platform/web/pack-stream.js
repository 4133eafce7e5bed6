// The game's later packs (platform/web/packs.txt), fetched one after another once the title is
// on screen; each puts its files into /res when it has arrived whole. Until the last has come,
// Module.vmqPacksPending is above 0: the game then waits for a screen's pictures before it
// opens it (engine/asset/AssetArrival*.cpp), and the page shows the small waiting mark meanwhile
// (Module.vmqWaiting). When all are in, the service worker is asked to keep this build.

(function () {
  var later = vmqBuild.packs.slice(1);
  var sizes = vmqBuild.sizes;
  var total = later.reduce(function (sum, name) { return sum + sizes[name + '.data']; }, 0);
  var done = 0;           // bytes of the packs that have arrived
  var waitingNow = false;
  Module['vmqPacksPending'] = later.length;

  function partArrived() {
    var bytes = done;
    var downloads = Module.dataFileDownloads || {};
    for (var url in downloads) {
      var name = url.split('?')[0].split('/').pop();
      var d = downloads[url];
      if (later.indexOf(name.replace(/\.data$/, '')) >= 0 && d.total && d.loaded < d.total)
        bytes += sizes[name] * d.loaded / d.total;
    }
    return total ? Math.min(bytes / total, 1) : 1;
  }

  function showWaiting() {
    vmqPage.waiting(waitingNow && Module['vmqPacksPending'] > 0 ? partArrived() : null);
    if (waitingNow && Module['vmqPacksPending'] > 0) requestAnimationFrame(showWaiting);
  }

  /// The game says whether a screen it opens waits for its files.
  Module['vmqWaiting'] = function (on) {
    var was = waitingNow;
    waitingNow = !!on;
    if (waitingNow && !was) showWaiting();
    if (!waitingNow) vmqPage.waiting(null);
  };

  function keepThisBuild() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('offline play is off: the service worker did not start: ' + error.message);
    });
  }

  function fetchPack(index) {
    if (index >= later.length) { keepThisBuild(); return; }
    var name = later[index];
    // The file packager's script adds the pack's files once its data has arrived whole, then
    // drops its run dependency, which is how the end is seen here.
    var dependency = 'datafile_' + name + '.data';
    var remove = Module['removeRunDependency'];
    Module['removeRunDependency'] = function (id) {
      remove(id);
      if (id !== dependency) return;
      Module['removeRunDependency'] = remove;
      done += sizes[name + '.data'];
      Module['vmqPacksPending']--;
      fetchPack(index + 1);
    };
    var script = document.createElement('script');
    script.src = Module.locateFile(name + '.js');
    script.onerror = function () {
      console.error('the game\'s files ' + name + ' could not be fetched; reload the page');
    };
    document.body.appendChild(script);
  }

  window.addEventListener('vmq-title-shown', function () { fetchPack(0); });
})();
