// The page's service worker: keeps the site for use without a network. It
// stores the page, its scripts, the modules and the support files when it is
// installed, and every file the page fetches afterwards. A request goes to
// the network first, so a page that can reach its server is always the
// server's; without the network the stored copy answers (for the page itself
// whatever its query, ?events= and ?show= included).
'use strict';

const CACHE = 'norvane-site';
const PAGE_FILES = [
  './', 'index.html', 'norvane.js', 'workspace.js', 'show.js', 'png.js', 'manifest.webmanifest',
  'norvane-designer.js', 'norvane-designer.wasm', 'export.html', 'export.js', 'norvane-show.js',
  'norvane-show.wasm', 'icons/32x32.png', 'share/files.txt',
];

async function storeTheSite() {
  const cache = await caches.open(CACHE);
  const seeds = await fetch('share/files.txt').then((r) => r.text());
  const support = seeds.split('\n').map((line) => line.trim().split(/\s+/)[0]).filter(Boolean)
      .map((source) => 'share/' + source);
  await cache.addAll([...PAGE_FILES, ...support]);
}

self.addEventListener('install', (event) => {
  event.waitUntil(storeTheSite().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

async function answer(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (offline) {
    const stored = await cache.match(request, {ignoreSearch: request.mode === 'navigate'});
    if (stored) return stored;
    throw offline;
  }
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  event.respondWith(answer(event.request));
});
