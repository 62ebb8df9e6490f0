// Reminders while the game is closed: where the browser wakes the installed app's service worker
// (Periodic Background Sync), the worker shows the due reminders from the game's storage and
// drops them, and the game finds the rest when it opens.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const t = require('./support');

async function reminders(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.FS.readFile('/data/reminders.json', { encoding: 'utf8' })).reminders;
    } catch (e) {
      return null;
    }
  });
}

// The game's reminders.json as the browser keeps it: IndexedDB "/data", store "FILE_DATA".
async function storedReminders() {
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  const entry = await new Promise((resolve, reject) => {
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/reminders.json');
    get.onsuccess = () => resolve(get.result);
    get.onerror = () => reject(get.error);
  });
  db.close();
  return entry ? JSON.parse(new TextDecoder().decode(entry.contents)).reminders : null;
}

test('the service worker shows due reminders while the game is closed', async () => {
  await t.withBrowser(async ({ server, browser }) => {
    const origin = server.url.replace(/\/$/, '');
    // What an installed app that the player allowed notifications has.
    const root = await browser.target().createCDPSession();
    await root.send('Browser.grantPermissions', { origin, permissions: ['notifications', 'periodicBackgroundSync'] });
    let page = await t.openGame(browser, server.url + '?offline', { viewport: t.plain });
    await page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.ready;
      return !!navigator.serviceWorker.controller && (await reg.periodicSync.getTags()).includes('wingle-reminders');
    }, { timeout: 30000, polling: 250 });

    // One reminder due a minute ago among the ten the game schedules at each start (one a frame),
    // saved as the game saves.
    await page.waitForFunction(() => {
      try {
        return JSON.parse(Module.FS.readFile('/data/reminders.json', { encoding: 'utf8' })).reminders.length === 10;
      } catch (e) {
        return false;
      }
    }, { timeout: 20000, polling: 100 });
    const scheduled = await reminders(page);
    const now = Math.floor(Date.now() / 1000);
    const due = { ...scheduled[0], id: 424242, due: now - 60, title: 'Wingle Vrink', message: 'due now' };
    await page.evaluate(async (list) => {
      Module.FS.writeFile('/data/reminders.json', JSON.stringify({ reminders: list }, null, 2) + '\n');
      await new Promise((resolve, reject) => Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
    }, [due, ...scheduled]);
    await page.close();

    // The browser wakes the worker with no tab of the game open.
    const blank = await browser.newPage();
    const cdp = await blank.target().createCDPSession();
    const registration = new Promise((resolve) => cdp.on('ServiceWorker.workerRegistrationUpdated', (e) => {
      const r = e.registrations.find((x) => x.scopeURL.startsWith(origin) && !x.isDeleted);
      if (r) resolve(r.registrationId);
    }));
    await cdp.send('ServiceWorker.enable');
    const registrationId = await registration;
    await cdp.send('ServiceWorker.dispatchPeriodicSyncEvent', { origin, registrationId, tag: 'wingle-reminders' });

    // Read back from the browser's storage by a page of the site that is not the game (the game
    // would show due reminders itself when it opens), once the worker has had a moment.
    await t.sleep(1500);
    page = await browser.newPage();
    await page.goto(origin + '/icon-192.png');
    let after = null;
    for (let i = 0; i < 40 && !(after && !after.some((r) => r.id === due.id)); i++) {
      await t.sleep(250);
      after = await page.evaluate(storedReminders);
    }
    assert.ok(after, 'reminders.json is in the storage');
    assert.equal(after.some((r) => r.id === due.id), false, 'the due reminder was shown and dropped');
    const missing = scheduled.filter((r) => !after.some((x) => x.id === r.id)).map((r) => [r.id, r.due - now]);
    const added = after.filter((r) => !scheduled.some((x) => x.id === r.id)).map((r) => [r.id, r.due - now]);
    assert.deepEqual([missing, added], [[], []], 'the others are kept');
    const shown = await page.evaluate(async () =>
      (await (await navigator.serviceWorker.ready).getNotifications()).map((n) => [n.title, n.body]));
    assert.deepEqual(shown, [['Wingle Vrink', 'due now']]);
    assert.equal(await page.evaluate(() => typeof Module), 'undefined', 'the game did not run meanwhile');
  });
});
