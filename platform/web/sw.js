// The browser game's service worker: it keeps one build's files in a cache of that build's own
// and answers the page from it, so a second visit plays with the network off.
//
// The page asks for the game's files as NAME?v=VERSION (the build's version, written in by the
// packing step), so the files of two builds never meet: a page keeps the files it started with,
// and a new build's page, fetched from the network when there is one, brings its own worker and
// cache with it, which take over at the next visit. The page itself, its manifest, icons and online.json are fetched from the network first
// and from the cache when there is none.

var BUILD = __VMQ_BUILD__;
var CACHE = 'vmqotl-' + BUILD.version;
var PAGE_FILES = ['./', 'manifest.webmanifest', 'online.json', 'favicon.ico', 'icons/icon-32.png',
                  'icons/icon-192.png', 'icons/icon-512.png', 'icons/maskable-512.png'];

function gameFiles() {
  return Object.keys(BUILD.sizes).map(function (name) { return name + '?v=' + BUILD.version; });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(PAGE_FILES.concat(gameFiles()));
  }));
});

self.addEventListener('activate', function (event) {
  // A new build's worker waits until no page of the old one is open (an old page may still be
  // fetching its later packs), then takes over and lets the old builds' caches go.
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('vmqotl-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

function fromNetworkFirst(request) {
  return fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (cached) {
      return cached || Response.error();
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (url.searchParams.has('v')) {
    // A versioned file never changes: the cache answers, else the network (and it is kept).
    event.respondWith(caches.match(request).then(function (cached) {
      return cached || fetch(request).then(function (response) {
        if (response.ok && url.searchParams.get('v') === BUILD.version) {
          var copy = response.clone();
          caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
        }
        return response;
      });
    }));
    return;
  }
  event.respondWith(fromNetworkFirst(request));
});
