// The game's service worker: it keeps every file of one build in a cache of
// that build's own, so the game starts and plays offline. web/site_files.js
// writes the build's version and files in; a new build is a new worker, which
// fetches its files while the page plays and takes over once the page has
// started (page.html asks it to), so the next start runs it. Requests outside
// the site, the promotion banner's, go to the network as they are, and fail
// as they would without a worker.
"use strict";

const BUILD = "{{BUILD}}";
const FILES = {{FILES}};
const PREFIX = "briskal-slots-";
const CACHE = PREFIX + BUILD;

self.addEventListener("install", (event) => {
  // Past the browser's own cache, which a host's long lifetimes may have filled
  // with another build's unhashed files.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: "reload" })))));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const scope = self.registration.scope;
  if (request.method !== "GET" || !request.url.startsWith(scope)) return;
  // The site's folder is its page.
  const path = new URL(request.url).pathname;
  const key = path === new URL(scope).pathname ? new URL("index.html", scope).href : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
