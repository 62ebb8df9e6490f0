'use strict';
// The game's service worker: keeps every file of one build so that the game starts and plays
// without a network after the first visit. web/make_site fills in the build's hash and files.
//
// Files are served from this build's cache first. A new build is fetched in the background when
// the browser finds a changed sw.js (its hash changed). It takes over once the running game has
// started (which holds all of its own build in memory by then; the page says so) or at a reload,
// so the next start plays it; its activation drops the caches of older builds.
const BUILD = '__WINGLE_BUILD__';
const FILES = __WINGLE_FILES__;
const CACHE = 'wingle-' + BUILD;
const PREFIX = 'wingle-';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page fetches the build's files with ?v=<hash>, so these requests are answered by what
    // the page has just downloaded, and never by a stale copy of another build.
    await Promise.all(FILES.map(async (file) => {
      const response = await fetch(new Request(file + '?v=' + BUILD, { cache: 'no-cache' }));
      if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
      await cache.put(file, response);
    }));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A waiting build is told to take over by the running one (below), when it is safe.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

function fileOf(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const rest = url.pathname.slice(scope.pathname.length);
  return rest === '' ? 'index.html' : rest;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  let file = fileOf(url);
  // Any page of the site that is not one of its files is the game (the address keeps the switches).
  if (request.mode === 'navigate' && file !== null && !FILES.includes(file)) file = 'index.html';
  if (file === null || !FILES.includes(file)) return;
  event.respondWith((async () => {
    // A reload with a newer build waiting and no other tab of the game open: the newer build
    // takes over now, and the page loads again from it.
    if (request.mode === 'navigate' && self.registration.waiting) {
      const open = await self.clients.matchAll({ type: 'window' });
      if (open.length <= 1) {
        self.registration.waiting.postMessage('take-over');
        return new Response('', { headers: { Refresh: '0' } });
      }
    }
    const cache = await caches.open(CACHE);
    const hit = await cache.match(file);
    if (hit) return hit;
    // Missing from the cache (it was cleared by the browser): the network, kept for next time.
    const response = await fetch(request);
    if (response.ok && url.origin === self.location.origin) cache.put(file, response.clone());
    return response;
  })());
});

// --- Reminders ------------------------------------------------------------------------------
// The game keeps its pending reminders in reminders.json in its IndexedDB-backed data folder.
// When the browser wakes the installed app's worker (Periodic Background Sync) and no tab of the
// game is open, the due ones are shown and dropped from the file, as the desktop's reminder
// delivery does. With a tab open the game itself shows them.
const DB = '/data';
const STORE = 'FILE_DATA';
const KEY = '/data/reminders.json';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function openDatabase() {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open(DB);
    // The game creates the database; a worker that finds none has nothing to show.
    open.onupgradeneeded = () => { open.transaction.abort(); };
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
}

async function showDueReminders(now) {
  if (self.Notification && Notification.permission !== 'granted') return 0;
  if ((await self.clients.matchAll({ type: 'window' })).length > 0) return 0;
  let db;
  try {
    db = await openDatabase();
  } catch (e) {
    return 0;
  }
  try {
    if (!db.objectStoreNames.contains(STORE)) return 0;
    const entry = await request(db.transaction(STORE).objectStore(STORE).get(KEY));
    if (!entry || !entry.contents) return 0;
    let list;
    try {
      list = JSON.parse(new TextDecoder().decode(entry.contents)).reminders;
    } catch (e) {
      return 0; // the game sets a broken file aside itself at its next start
    }
    if (!Array.isArray(list)) return 0;
    const due = list.filter((r) => typeof r.due === 'number' && r.due <= now / 1000)
      .sort((a, b) => a.due - b.due);
    const shown = [];
    for (const r of due) {
      try {
        await self.registration.showNotification(r.title || '', {
          body: r.message || '', icon: 'icon-192.png', badge: 'icon-192.png', tag: 'wingle-' + r.id,
        });
        shown.push(r.id);
      } catch (e) { /* not allowed now: left for the next time */ }
    }
    if (shown.length === 0) return 0;
    const kept = list.filter((r) => !shown.includes(r.id));
    const contents = new TextEncoder().encode(JSON.stringify({ reminders: kept }, null, 2) + '\n');
    const store = db.transaction(STORE, 'readwrite').objectStore(STORE);
    await request(store.put({ timestamp: new Date(now), mode: entry.mode, contents }, KEY));
    return shown.length;
  } finally {
    db.close();
  }
}

self.addEventListener('periodicsync', (event) => {
  if (event.tag === 'wingle-reminders') event.waitUntil(showDueReminders(Date.now()));
});

self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  event.waitUntil((async () => {
    const open = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    if (open.length > 0 && open[0].focus) return open[0].focus();
    return self.clients.openWindow('./');
  })());
});
