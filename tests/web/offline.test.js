// After the first visit the service worker holds the whole build: the game starts and plays with
// the network cut, and a new build on the server is taken at the next start.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const t = require('./support');

async function cached(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const entries = [];
    for (const n of names) entries.push(...(await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname));
    return { names, entries };
  });
}

const buildOf = (folder) => fs.readFileSync(path.join(folder, '.wingle-site'), 'utf8').trim();
const testBuild = (page) => page.evaluate(() => !!document.querySelector('meta[name=test-build]'));

test('offline play and a new build', async (s) => {
  // A copy of the site, so that a second build can be put in its place.
  const folder = fs.mkdtempSync(path.join(t.scratch, 'site-'));
  fs.cpSync(t.site, folder, { recursive: true });
  const first = buildOf(folder);
  let server = await t.serve(folder);
  const url = server.url + '?offline&autoplay';
  const profile = t.newProfile();
  let browser = null;
  try {
    await s.test('the first visit stores every file of the build', async () => {
      browser = await t.launch(profile);
      const page = await t.openGame(browser, url, { viewport: t.plain });
      await page.waitForFunction(async () => {
        if (!navigator.serviceWorker.controller) return false;
        const names = await caches.keys();
        return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 8;
      }, { timeout: 90000, polling: 250 });
      const c = await cached(page);
      assert.deepEqual(c.names, ['wingle-' + first]);
      for (const f of ['/index.html', '/wingle.js', '/wingle.wasm', '/wingle.data', '/manifest.webmanifest', '/icon-192.png'])
        assert.ok(c.entries.includes(f), `${f} in ${c.entries}`);
      await browser.close();
    });

    await s.test('a second start with the network cut plays from the cache', async () => {
      await server.stop();
      browser = await t.launch(profile);
      const reached = [];
      const page = await t.openGame(browser, url, {
        viewport: t.plain,
        intercept: (r) => { reached.push(r.url()); r.abort('internetdisconnected'); },
      });
      await t.startRun(page);
      await t.waitForPrefs(page, (p) => (p.wingle_Best_Score || 0) >= 2, 120000, 'a hoop passed offline');
      await t.screenshot(page, 'offline-run');
      assert.deepEqual(page.record.errors, []);
      // Nothing of the game came from the network (the worker's own update check may try).
      assert.deepEqual(reached.filter((u) => !u.startsWith(t.settings.data_url) && !u.endsWith('/sw.js')), []);
      await browser.close();
    });

    await s.test('a new build on the server is played from the next start on, and the old cache dropped', async () => {
      // The second build: the same files with a changed page, under a new hash as make_site gives it.
      const next = (first[0] === 'a' ? 'b' : 'a') + first.slice(1);
      for (const f of ['index.html', 'sw.js']) {
        const p = path.join(folder, f);
        fs.writeFileSync(p, fs.readFileSync(p, 'utf8').replaceAll(first, next)
          .replace('<title>Wingle Vrink</title>', '<title>Wingle Vrink</title><meta name="test-build" content="next">'));
      }
      fs.writeFileSync(path.join(folder, '.wingle-site'), next + '\n');
      server = await t.serve(folder, server.port);

      // This start still plays the build it has; the new one is fetched meanwhile and takes over.
      browser = await t.launch(profile);
      let page = await t.openGame(browser, url, { viewport: t.plain });
      await page.waitForFunction(async (n) => (await caches.keys()).join() === 'wingle-' + n,
        { timeout: 90000, polling: 250 }, next);
      assert.equal(await testBuild(page), false);
      const best = (await t.prefs(page)).wingle_Best_Score || 0;
      await t.startRun(page);
      await t.waitForPrefs(page, (p) => p.wingle_Best_Score >= best + 2, 120000, 'the old build plays on');
      assert.deepEqual(page.record.errors, []);
      await browser.close();

      browser = await t.launch(profile);
      page = await t.openGame(browser, url, { viewport: t.plain });
      assert.equal(await testBuild(page), true, 'the next start plays the new build');
      assert.deepEqual((await cached(page)).names, ['wingle-' + next]);
      assert.deepEqual(page.record.errors, []);
      await browser.close();
    });
  } finally {
    if (browser) await browser.close().catch(() => {});
    await server.stop();
    t.removeProfile(profile);
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
