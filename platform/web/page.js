// The page around the game, before the game's own script runs (the packing step writes it into
// index.html): the loading screen's bar over every byte the title needs, the game's code fetched
// with its progress counted, and the page's cards (the waiting mark, the card of a game that
// stopped or moved to another tab, the closing card).

var vmqPage = (function () {
  var sizes = vmqBuild.sizes;
  // Bytes the title waits for: the game's code and the first pack. The launch after them (the
  // renderer made, the title's pictures decoded, the title built, a piece a frame) is the
  // bar's last tenth.
  var titleFiles = ['index.js', 'index.wasm', vmqBuild.packs[0] + '.js', vmqBuild.packs[0] + '.data'];
  var total = titleFiles.reduce(function (sum, name) { return sum + (sizes[name] || 0); }, 0);
  var fraction = {};      // per file: 0..1 arrived
  var launched = 0;       // 0..1 of the launch
  var shown = false;      // the title's first frame is on screen
  var bar = document.getElementById('loading-bar');
  var card = document.getElementById('loading');
  var text = document.getElementById('loading-text');

  function arrived(name, part) {
    fraction[name] = Math.max(fraction[name] || 0, Math.min(part, 1));
  }

  function draw() {
    if (shown) return;
    var bytes = 0;
    titleFiles.forEach(function (name) { bytes += (sizes[name] || 0) * (fraction[name] || 0); });
    var done = 0.9 * bytes / total + 0.1 * launched;
    bar.style.width = (100 * done).toFixed(1) + '%';
    card.setAttribute('aria-valuenow', Math.round(100 * done));
    requestAnimationFrame(draw);
  }
  requestAnimationFrame(draw);

  // The first pack's download, as the file packager counts it (its own units, per file).
  Module.dataFileDownloads = {};
  setInterval(function poll() {
    for (var url in Module.dataFileDownloads) {
      var d = Module.dataFileDownloads[url];
      var name = url.split('?')[0].split('/').pop();
      if (d.total) arrived(name, d.loaded / d.total);
    }
  }, 50);

  // The game's code, streamed into the compiler while its bytes are counted.
  Module.instantiateWasm = function (imports, done) {
    var url = Module.locateFile('index.wasm');
    fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      var size = sizes['index.wasm'] || 1, got = 0;
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) { controller.close(); return; }
            got += part.value.byteLength;
            arrived('index.wasm', got / size);
            controller.enqueue(part.value);
          });
        }
      });
      return WebAssembly.instantiateStreaming(
        new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    }).then(function (result) {
      done(result.instance, result.module);
    }).catch(function (error) {
      stopped('The game could not load: ' + error.message);
    });
    return {};
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    arrived('index.js', 1);
    arrived('index.wasm', 1);
  });
  Module.onRuntimeInitialized = function () {
    titleFiles.forEach(function (name) { arrived(name, 1); });
  };
  Module['vmqLaunchProgress'] = function (part) { launched = part; };
  // The game's first frame is on screen: the loading screen goes.
  var firstFrame = false;
  Module['vmqFirstFrame'] = function () {
    if (firstFrame) return;
    firstFrame = true;
    shown = true;
    card.hidden = true;
    Module.canvas.focus();
    window.dispatchEvent(new Event('vmq-title-shown'));
  };

  // A card over the game in place of the loading screen: the game stopped, moved or ended.
  function showCard(message, button, action) {
    shown = true;
    card.hidden = true;
    var other = document.getElementById('elsewhere');
    document.getElementById('elsewhere-text').textContent = message;
    var play = document.getElementById('play-here');
    play.hidden = !button;
    play.textContent = button || '';
    play.onclick = action || null;
    other.hidden = false;
  }

  function stopped(message) {
    showCard(message, 'Reload', function () { location.reload(); });
  }

  // The game's scripts, in order (the first pack's adds its files before the game starts),
  // once the loading screen is on screen: a browser that has them at once would otherwise run
  // them before its first paint.
  function loadScripts() {
    [vmqBuild.packs[0] + '.js', 'index.js'].forEach(function (name) {
      var script = document.createElement('script');
      script.src = Module.locateFile(name);
      script.async = false;
      script.onerror = function () { stopped('The game could not load ' + name + '.'); };
      document.body.appendChild(script);
    });
  }
  var scriptsAsked = false;
  function loadOnce() {
    if (scriptsAsked) return;
    scriptsAsked = true;
    loadScripts();
  }
  var paintsSeen = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes &&
      PerformanceObserver.supportedEntryTypes.indexOf('paint') >= 0;
  if (paintsSeen) new PerformanceObserver(loadOnce).observe({ type: 'paint', buffered: true });
  // A browser that does not report its paints goes on soon; one that does waits longer for the
  // first (a busy phone may take a while), but not forever: a page opened hidden paints nothing.
  setTimeout(loadOnce, paintsSeen ? 2000 : 500);

  var waiting = document.getElementById('waiting');
  window.addEventListener('error', function (e) { stopped('The game stopped: ' + e.message); });

  return {
    showCard: showCard,
    hideCard: function () { document.getElementById('elsewhere').hidden = true; },
    stopped: stopped,
    /// The small mark in a corner while a screen waits for its files; part 0..1 or null (gone).
    waiting: function (part) {
      waiting.hidden = part === null;
      if (part !== null) waiting.firstElementChild.style.width = (100 * part).toFixed(0) + '%';
    },
    setText: function (message) { text.textContent = message; }
  };
})();
