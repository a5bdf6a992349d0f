// The offline cache. It serves the game's own files only: the list below, every file the build put
// into the site (tools/web_pack.py writes it, with the build's name), but the ad-settings answers,
// which must be asked for afresh each day. Any other request (another page of the site, a query
// to another host, a request that is not a GET) goes to the network untouched. At install the
// page, the game and the common files are stored; a language pack when it is first fetched. Every
// build has a cache of its own, so a new build's worker replaces the old cache.
"use strict";
var BUILD = "@BUILD@";
// Paths relative to this worker's folder.
var FILES = @FILES@;
var PRECACHE = @PRECACHE@;
var CACHE = "picture-match-" + BUILD;

var base = new URL("./", self.location).pathname;
var own = new Set(FILES.map(function (file) { return base + file; }));
// The page's folder itself stands for its index.html.
own.add(base);

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) { return cache.addAll(["./"].concat(PRECACHE)); })
      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.indexOf("picture-match-") === 0 && name !== CACHE;
      }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

// Cache first for the game's files, the address's query left out (the page reads it, the files
// do not change with it); a file fetched for the first time is kept for the next offline start.
self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin || !own.has(url.pathname)) return;
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(request, { ignoreSearch: true }).then(function (cached) {
        if (cached) return cached;
        return fetch(request).then(function (answer) {
          if (answer.ok) cache.put(request, answer.clone());
          return answer;
        });
      });
    }));
});
