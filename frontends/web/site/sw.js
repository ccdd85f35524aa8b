// @ts-check
// The offline copy of the game: every file of the site (site.json lists them), cached under a name
// that changes with the site's contents, so that a new version comes in a cache of its own.
// (build_site.py writes the version in; a worker of another version is a new worker.)
//
// A page keeps the version it opened with until it reloads: each navigation names its page in the
// cache that answers it, and the page's later fetches (the whole guess list, a slice) are answered
// from that cache, even once a new version has taken over. A cache that no open page names, other
// than the newest, is deleted.
/// <reference lib="webworker" />
const worker = /** @type {ServiceWorkerGlobalScope} */ (/** @type {unknown} */ (self));
const CACHE = 'kestrum-@VERSION@';
const VERSION = CACHE.slice('kestrum-'.length);
// Where a cache names the pages it serves, one entry each holding when it was named (no file of
// the site is there).
const PAGES = 'kestrum-page/';

// The site's files, as the manifest of this version lists them.
async function siteFiles() {
  const response = await fetch('site.json', {cache: 'no-store'});
  if (!response.ok) throw new Error(`site.json: HTTP ${response.status}`);
  const manifest = await response.json();
  if (manifest.version !== VERSION) throw new Error(`site.json is of version ${manifest.version}, not ${VERSION}`);
  return ['./', ...manifest.files];
}

const ours = (/** @type {string} */ name) => name.startsWith('kestrum-');
/** @param {Request} entry */
const pageOf = (entry) => {
  const path = new URL(entry.url).pathname;
  const at = path.lastIndexOf(`/${PAGES}`);
  return at < 0 ? null : decodeURIComponent(path.slice(at + PAGES.length + 1));
};
/** @param {string} id */
const pageEntry = (id) => new URL(`${PAGES}${encodeURIComponent(id)}`, worker.registration.scope).href;

// The cache that serves the page `id`: the one that names it, else the newest. (Found once a
// page while this worker runs: a page's every request asks.)
/** @type {Map<string, string>} */
const found = new Map();
/** @param {string} id */
async function cacheFor(id) {
  if (id) {
    const known = found.get(id);
    if (known && await caches.has(known)) return caches.open(known);
    for (const name of (await caches.keys()).filter(ours)) {
      const cache = await caches.open(name);
      if (await cache.match(pageEntry(id))) {
        found.set(id, name);
        return cache;
      }
    }
  }
  return caches.open(CACHE);
}

/** @param {string[]} ids pages this version serves from now on */
async function namePages(ids) {
  const cache = await caches.open(CACHE);
  const now = String(Date.now());
  for (const id of ids.filter(Boolean)) found.set(id, CACHE);
  await Promise.all(ids.filter(Boolean).map((id) => cache.put(pageEntry(id), new Response(now))));
}

// Forgets the pages that are gone, and the caches of older versions that serve none: at each
// navigation, and at a request at most every few seconds. (A page named a moment ago may not be
// open yet: its navigation is still on its way.)
const ARRIVING_MS = 5000;
let droppedAt = 0;
async function dropUnused() {
  const open = new Set((await worker.clients.matchAll({type: 'window', includeUncontrolled: true})).map((c) => c.id));
  for (const key of (await caches.keys()).filter(ours)) {
    const cache = await caches.open(key);
    let serves = false;
    for (const entry of await cache.keys()) {
      const id = pageOf(entry);
      if (id === null) continue;
      const named = Number(await (await cache.match(entry))?.text());
      if (open.has(id) || Date.now() - named < ARRIVING_MS) {
        serves = true;
      } else {
        found.delete(id);
        await cache.delete(entry);
      }
    }
    if (key !== CACHE && !serves) await caches.delete(key);
  }
}

worker.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([caches.open(CACHE), siteFiles()])
    .then(([cache, files]) => cache.addAll(files))
    .then(() => worker.skipWaiting()));
});

// Pages open before any worker (a first visit's) are this version's; those another version
// serves stay with it.
worker.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const named = new Set();
    for (const key of (await caches.keys()).filter(ours)) {
      for (const entry of await (await caches.open(key)).keys()) named.add(pageOf(entry));
    }
    const windows = await worker.clients.matchAll({type: 'window', includeUncontrolled: true});
    await namePages(windows.map((c) => c.id).filter((id) => !named.has(id)));
    await dropUnused();
    await worker.clients.claim();
  })());
});

worker.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const navigation = event.request.mode === 'navigate';
  if (navigation) {
    event.waitUntil(namePages([event.resultingClientId]).then(dropUnused));
  } else if (Date.now() - droppedAt > ARRIVING_MS) {
    droppedAt = Date.now();
    event.waitUntil(dropUnused());
  }
  event.respondWith((async () => {
    const cache = navigation ? await caches.open(CACHE) : await cacheFor(event.clientId);
    const hit = await cache.match(event.request, {ignoreSearch: true});
    return hit || fetch(event.request);
  })());
});
