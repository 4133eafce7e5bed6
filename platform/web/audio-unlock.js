// Browsers keep a page's sound off until the player touches it or presses a key. SDL asks for
// the sound once, on the first touchstart, mousedown or keydown; a phone's browser grants it only
// at the end of a touch, so the request is repeated at every touch end, click and key until the
// sound runs.

(function () {
  var events = ['touchend', 'pointerup', 'click', 'keydown'];
  function resume() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      events.forEach(function (e) { document.removeEventListener(e, resume, true); });
      return;
    }
    if (context.state === 'suspended') context.resume();
  }
  events.forEach(function (e) { document.addEventListener(e, resume, true); });
})();
