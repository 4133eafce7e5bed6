// A level shared as a link: index.html#level=CODE opens that level to play. The code goes to
// the game as --play-code, which checks it like any level file; a bad code is named in the log
// and the game opens on its title instead. The address loses the hash once it is read, so a
// reload opens the title, not the shared level again.
(function () {
  var link = /^#level=([A-Za-z0-9_-]{1,131072})$/.exec(location.hash);
  if (!link) return;
  Module['arguments'] = (Module['arguments'] || []).concat(['--play-code', link[1]]);
  try {
    history.replaceState(history.state, '', location.pathname + location.search);
  } catch (e) {
    // An address the browser will not rewrite keeps its hash; the level still opens.
  }
})();
