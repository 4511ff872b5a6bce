// The hosted page's service worker: keeps the folder's files in a cache of this version and
// serves them from there first, so that the page opens with no network from the second visit on.
// make_hosting_folder.mjs fills in the version's cache name and the files with their SHA-256.
'use strict';

const kFiles = { /*@FILES@*/ };
// One folder may be hosted beside another copy on the same origin: the caches of this copy are
// the ones named after its scope.
const kOwnCachePrefix = `${self.registration.scope} `;
const kCache = `${kOwnCachePrefix}@CACHE_NAME@`;

function hex(digest) {
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Fetches every file past the HTTP cache and keeps them only if each is the file this version
// was made with, so that a cache never holds a mix of an older and a newer upload.
async function fillCache() {
  const cache = await caches.open(kCache);
  try {
    const responses = await Promise.all(Object.keys(kFiles).map(async (file) => {
      const response = await fetch(file, { cache: 'reload' });
      if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
      const bytes = await response.clone().arrayBuffer();
      const digest = hex(await crypto.subtle.digest('SHA-256', bytes));
      if (digest !== kFiles[file]) throw new Error(`${file} is not the file of this version`);
      return [file, response];
    }));
    for (const [file, response] of responses) await cache.put(file, response);
  } catch (error) {
    await caches.delete(kCache);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  // The page is one self-contained file: an open copy needs nothing more from the worker, so the
  // new version may take over at once and the next load shows it.
  event.waitUntil(fillCache().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kOwnCachePrefix) && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// Requests outside the folder, other origins included, go to the network untouched and nothing
// fetched at run time is ever cached.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith((async () => {
    const url = new URL(request.url);
    // The folder's own address is its index.html, as a static host serves it.
    const key = url.origin + url.pathname === self.registration.scope ? 'index.html' : request;
    return (await caches.match(key, { cacheName: kCache })) ?? fetch(request);
  })());
});
