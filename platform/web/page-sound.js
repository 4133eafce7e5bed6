// The page's sound, around SDL's audio context:
//   - browsers keep a page's sound off until the player touches it or presses a key. SDL asks
//     for the sound once, on the first touchstart, mousedown or keydown; a phone's browser grants
//     it only at the end of a touch, so the request is repeated at every touch end, click and key
//     until the sound runs;
//   - while the page is hidden everything is silent: the context is suspended, so no sample
//     reaches the speakers, and resumed when the page shows again. The game itself is not told
//     (a hidden page gets no frames; the music goes on from where it was);
//   - a game that stopped in this tab (Module.vmqSilence(true)) stays silent;
//   - the context is made while the game's code is still on its way: a browser's first audio
//     context starts its audio service, about 0.1 s of the page's thread, which would
//     otherwise stall the title's first frames. SDL takes the one it finds.

(function () {
  var events = ['touchend', 'pointerup', 'click', 'keydown'];
  var unlocked = false;   // the player has given the page its sound
  var stopped = false;    // the game has stopped in this tab

  function context() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }

  function wanted() { return !stopped && document.visibilityState !== 'hidden'; }

  function follow() {
    var c = context();
    if (!c || c.state === 'closed') return;
    if (!wanted()) {
      if (c.state === 'running') c.suspend();
    } else if (unlocked && c.state === 'suspended') {
      c.resume();
    }
  }

  function unlock() {
    var c = context();
    if (!c || !wanted()) return;
    if (c.state === 'running') {
      unlocked = true;
      events.forEach(function (e) { document.removeEventListener(e, unlock, true); });
      return;
    }
    if (c.state === 'suspended') {
      c.resume().then(function () { unlocked = true; follow(); }, function () {});
    }
  }

  function makeContext() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || context()) return;
    Module['SDL2'] = Module['SDL2'] || {};
    try {
      Module['SDL2'].audioContext = new Context();
    } catch (e) {
      // SDL tries again when it opens the sound, and says so if it cannot either.
    }
  }
  setTimeout(makeContext, 0);

  events.forEach(function (e) { document.addEventListener(e, unlock, true); });
  document.addEventListener('visibilitychange', follow);
  window.addEventListener('pagehide', follow);

  Module['vmqSilence'] = function (on) {
    stopped = !!on;
    follow();
  };
})();
