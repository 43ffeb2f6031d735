// The page's offline copy. Every build has a cache of its own, named by the
// build's content, holding all of that build's files: it is filled whole
// before this worker takes over (one file missing and the install fails,
// leaving the build before it in charge), and the caches of other builds are
// deleted once it has. So a page is always served from one build, never a
// mix, and a new build is there from the next start on. The saves live in the
// browser's database storage, which no cache change touches.
// The site builder fills in `build` and `files`.
var build = '{{{ BUILD }}}';
var files = {{{ FILES }}};
var cacheName = 'kivra-' + build;
var page = 'index.html';

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return Promise.all(files.map(function (file) {
      return fetch(file).then(function (response) {
        if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
        // A page from another build (a server still half way through an
        // upload) would call for files this cache does not hold.
        if (file !== page) return response;
        return response.clone().text().then(function (text) {
          if (text.indexOf(build) < 0) throw new Error(page + ' is not of build ' + build);
          return response;
        });
      }).then(function (response) { return [file, response]; });
    })).then(function (responses) {
      return Promise.all(responses.map(function (entry) { return cache.put(entry[0], entry[1]); }));
    }).catch(function (error) {
      return caches.delete(cacheName).then(function () { throw error; });
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('kivra-') === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    var lookup = request.mode === 'navigate' ? cache.match(page) : cache.match(request);
    return lookup.then(function (cached) { return cached || fetch(request); });
  }));
});
