// Keeps every file of one version of the game, so it starts with no network. The page itself is
// asked of the network first (a new version shows on the next load) and of the cache when offline;
// the game files live in a folder named after their version, so two versions never mix.
"use strict";
const VERSION = "%VERSION%";
const CACHE = "tidelands-" + VERSION;
const FILES = %FILES%;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      // The first version takes over at once; a later one waits until the page lets it, at a
      // menu with the level saved, so no level switches version while it is played.
      .then(() => (self.registration.active ? undefined : self.skipWaiting())));
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith("tidelands-") && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page, fresh from the network when it answers, else as this version cached it.
async function page(request) {
  try {
    const response = await fetch(request);
    if (response.ok) return response;
  } catch (error) {
    // offline: the cached page below
  }
  const cache = await caches.open(CACHE);
  return (await cache.match("./")) || Response.error();
}

// A file of this version fetched only when needed (a language's catalog, the Japanese font) is kept
// once fetched, so the language chosen plays offline too.
async function fetchAndKeep(request) {
  const response = await fetch(request);
  const path = new URL(request.url).pathname;
  if (response.ok && path.includes("/game-" + VERSION + "/")) {
    const cache = await caches.open(CACHE);
    await cache.put(request, response.clone());
  }
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((hit) => hit || fetchAndKeep(request)));
});
