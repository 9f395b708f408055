// Keeps the page's files for use offline. Each build has its own cache, named by a digest of its
// files, and takes only files whose contents are that build's (both filled in by scripts/web): a
// page is served either all from one build or from the network, never a mix of two builds.
'use strict';

const VERSION = 'sumdemo-@VERSION@';
// Each file of the build, with the SHA-256 of its contents; the hall's package apart, which is
// taken only once the page has used it (the page then says so: 'keep-hall').
const FILES = {@FILES@};
const HALL_FILES = {@HALL_FILES@};

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// The page registers this worker only once it has fetched all its files, so that on a first visit
// they are still in the browser's HTTP cache: taken from there, each file is downloaded once, and
// the worker does not compete with the page for a slow link. What the HTTP cache holds may be of
// another build (an earlier visit's, or a file the page did not ask for); the digest tells, and
// such a file is fetched anew.
async function take(cache, name, digest) {
  let reason = 'no answer';
  for (const mode of ['force-cache', 'no-cache']) {
    const response = await fetch(name, { cache: mode });
    if (!response.ok) {
      reason = `HTTP ${response.status}`;
      continue;
    }
    const bytes = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) === digest) {
      await cache.put(name, response);
      return;
    }
    reason = 'the contents of another build';
  }
  // A build that the server no longer has is not installed: the next visit tries the new one.
  throw new Error(`${name}: ${reason}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) =>
    Promise.all(Object.entries(FILES).map(([name, digest]) => take(cache, name, digest))))
    .catch((error) => caches.delete(VERSION).then(() => Promise.reject(error))));
});

// The page has fetched the hall's package: taken from the browser's HTTP cache, as at install.
self.addEventListener('message', (event) => {
  if (event.data !== 'keep-hall') return;
  event.waitUntil(caches.open(VERSION).then((cache) => Promise.all(Object.entries(HALL_FILES).map(
    ([name, digest]) => cache.match(name).then((kept) => kept || take(cache, name, digest)))))
    .catch((error) => console.log(error)));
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
  // The page's address may carry options: the page itself is the same file. Only the page: the
  // folder may hold other pages (a course page that frames this one), which are the server's.
  const navigate = event.request.mode === 'navigate';
  const page = new URL('./', self.location).pathname;
  if (navigate && url.pathname !== page && url.pathname !== `${page}index.html`) return;
  const key = navigate ? './' : event.request;
  event.respondWith(caches.open(VERSION).then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
