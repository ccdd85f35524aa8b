// @ts-check
// The offline copy of the game: every file of the site (site.json lists them), cached under a name
// that changes with the site's contents, so that a new version replaces the old cache whole.
// (build_site.py writes the version in; a worker of another version is a new worker.)
/// <reference lib="webworker" />
const worker = /** @type {ServiceWorkerGlobalScope} */ (/** @type {unknown} */ (self));
const CACHE = 'kestrum-@VERSION@';
const VERSION = CACHE.slice('kestrum-'.length);

// The site's files, as the manifest of this version lists them.
async function siteFiles() {
  const response = await fetch('site.json', {cache: 'no-store'});
  if (!response.ok) throw new Error(`site.json: HTTP ${response.status}`);
  const manifest = await response.json();
  if (manifest.version !== VERSION) throw new Error(`site.json is of version ${manifest.version}, not ${VERSION}`);
  return ['./', ...manifest.files];
}

worker.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([caches.open(CACHE), siteFiles()])
    .then(([cache, files]) => cache.addAll(files))
    .then(() => worker.skipWaiting()));
});

worker.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('kestrum-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => worker.clients.claim()));
});

worker.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(event.request)));
});
