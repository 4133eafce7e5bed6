// Sharing a player's level from the page (platform/PageLink.cpp): the game builds the link
// index.html#level=CODE from the page's address and hands it here; the page offers it through
// the system's share sheet where the browser has one, else puts it on the clipboard. The game
// learns at once what was tried ('share', 'clipboard' or '' for neither) and shows the link on
// screen whatever happens; a refusal that comes later is named in the console. The game's code
// box asks here for a code to open (a prompt, where a phone's keyboard and paste work).
(function () {
  function copy(link) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
    navigator.clipboard.writeText(link).then(function () {
      console.log('level link: copied to the clipboard');
    }, function (e) {
      console.log('level link: the clipboard refused it: ' + e);
    });
    return true;
  }

  Module['vmqPageAddress'] = function () {
    return location.origin + location.pathname;
  };

  // The game's code box asks here for a code on a phone, whose keyboard the game cannot open.
  Module['vmqAskText'] = function (question) {
    return window.prompt(question, '');
  };

  Module['vmqOfferLevelLink'] = function (link) {
    if (navigator.share) {
      navigator.share({ title: document.title, url: link }).then(function () {
        console.log('level link: shared');
      }, function (e) {
        // The player closing the sheet is no fault; a sheet that is not allowed here (no touch
        // just before, a frame without the permission) leaves the clipboard to try.
        console.log('level link: the share sheet did not take it: ' + e);
        if (e && e.name === 'NotAllowedError') copy(link);
      });
      return 'share';
    }
    return copy(link) ? 'clipboard' : '';
  };
})();
