// Keeps the page's files for use offline. Each build has its own cache, named by a digest of its
// files (filled in by scripts/web), and fills it whole before it takes over: a page is served
// either all from one build or from the network, never a mix of two builds.
'use strict';

const VERSION = 'sumdemo-@VERSION@';
const FILES = ['./', @FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)));
});

// The caches of other builds go once this one has taken over. It takes over only when no page of
// the build before is open (no skipWaiting): an open page goes on fetching its later files from
// the build it started with.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('sumdemo-') && name !== VERSION)
      .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page's address may carry options: the page itself is the same file.
  const key = event.request.mode === 'navigate' ? './' : event.request;
  event.respondWith(caches.open(VERSION).then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
