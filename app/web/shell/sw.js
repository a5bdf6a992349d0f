// The offline cache: the page, the game and its common pack are stored when this worker installs;
// a language pack when it is first fetched. Every build has a cache of its own (scripts/build-web
// writes the build's name and files below), so a new build's worker replaces the old cache.
"use strict";
var BUILD = "@BUILD@";
var PRECACHE = @PRECACHE@;
var CACHE = "picture-match-" + BUILD;

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) { return cache.addAll(PRECACHE); })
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

// Cache first, the address's query left out (the page reads it, the files do not change with it);
// anything fetched from the page's own site is kept for the next offline start.
self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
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
