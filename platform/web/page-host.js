// What the page does for the browser host (platform/BrowserHost.cpp) and a phone player:
//   - the page keeps one history entry of its own above its first, so a phone's back gesture
//     (or the browser's back button) is the game's back key: the quit question shows instead of
//     the page going;
//   - "Quit" leaves the page (Module.vmqLeavePage): back in the tab's history past the game, or,
//     where the tab has nothing before it, a closing card;
//   - on a touch screen the first tap asks for fullscreen and a landscape lock, where the
//     browser allows them (it may refuse either; the game plays the same).

(function () {
  var ENTRY = 'vmqotl';
  var leaving = false;

  function ours(state) { return state && state[ENTRY] === true; }

  // Chromium lets the back button skip entries a page added without a user's touch or key, so
  // the entry goes in (again) at the player's next touch or key.
  function keepEntry() {
    if (leaving || ours(history.state)) return;
    history.pushState({ vmqotl: true }, '');
  }

  function backKey() {
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true }));
    });
  }

  window.addEventListener('popstate', function (event) {
    if (leaving || ours(event.state)) return;
    // The player went back from the game's entry to the page's first one: the back key.
    backKey();
  });

  var fullscreenAsked = false;
  function firstTouch() {
    if (fullscreenAsked) return;
    fullscreenAsked = true;
    var root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      // Escape stays the game's back key in fullscreen (holding it leaves fullscreen).
      if (navigator.keyboard && navigator.keyboard.lock)
        navigator.keyboard.lock(['Escape']).catch(function () {});
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape');
    }).catch(function () { /* the browser keeps its own frame and orientation */ });
  }

  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, keepEntry, true);
  });
  window.addEventListener('touchend', firstTouch, true);

  /// Stops the game in this tab: no more frames, no sound.
  Module['vmqStopGame'] = function () {
    if (Module['pauseMainLoop']) Module['pauseMainLoop']();
    if (Module['vmqSilence']) Module['vmqSilence'](true);
  };

  /// The player chose "Quit": the save is written back, then the page goes.
  Module['vmqLeavePage'] = function () {
    leaving = true;
    Module['vmqStopGame']();
    var go = function () {
      // history.length counts this page's two entries; anything more came before them.
      if (history.length > 2) {
        history.go(ours(history.state) ? -2 : -1);
        // A page before ours in another site's history answers within a moment; if nothing
        // happened, there was none to go back to.
        setTimeout(closingCard, 1500);
      } else {
        closingCard();
      }
    };
    if (Module['vmqSaveChanged']) Module['vmqSaveChanged']();
    var wait = setInterval(function () {
      if (Module['vmqSaveSettled'] && !Module['vmqSaveSettled']()) return;
      clearInterval(wait);
      go();
    }, 20);
  };

  function closingCard() {
    if (document.visibilityState === 'hidden') return;
    vmqPage.showCard('Thanks for playing vmqotl. You can close this tab.', 'Play again',
                     function () { location.reload(); });
  }
})();
