// The page's service worker: keeps one build of the game in the browser's cache, so a later
// visit starts from the cache and the game opens with no network. The build's files are stored
// when this worker installs; a new build comes with a new worker (its version differs), which
// stores the new files, takes over and drops the old build's, so the next visit plays the new
// build. Requests for anything else (the free ticket's internet time) always go to the network.
const Build = '%BUILD%';
const Files = %FILES%;
const CacheName = `lodestar-${Build}`;
const Page = new URL('./', self.location).href;
// The build's files other than the page: the page's own address also answers the free ticket's
// time request, whose Date must come from the network, never from a kept copy.
const Kept = new Set(Files.map((f) => new URL(f, self.location).href).filter((f) => f !== Page));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('lodestar-') && n !== CacheName)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The kept page, or the network when it is not kept (yet).
async function page(request) {
  const kept = await caches.match(Page, { cacheName: CacheName });
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  // The page under any query (?scene=...) is the one page of the folder.
  if (request.mode === 'navigate' && url.origin === self.location.origin &&
      (url.pathname === new URL(Page).pathname || url.pathname.endsWith('/index.html'))) {
    event.respondWith(page(request));
    return;
  }
  // A build's files by their versioned address: from whichever kept build has them (a page
  // started by the old build while the new one installs still finds its own files).
  if (Kept.has(url.href) || (url.origin === self.location.origin && url.searchParams.has('v')))
    event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
});
