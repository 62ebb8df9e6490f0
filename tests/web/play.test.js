// Playing on a phone: taps start a normal run, the built-in player passes hoops, and the score is
// in prefs.json; the share and link buttons reach the browser's share sheet and a new tab.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const t = require('./support');

// Records what the game asks of the browser instead of opening anything.
function stubs() {
  window.__calls = [];
  const record = (what) => (...args) => {
    window.__calls.push({ what, args: JSON.parse(JSON.stringify(args, (k, v) => (v instanceof File ? `[file ${v.name} ${v.type}]` : v))) });
  };
  Object.defineProperty(navigator, 'share', { configurable: true, value: (data) => { record('share')(data); return Promise.resolve(); } });
  Object.defineProperty(navigator, 'canShare', { configurable: true, value: () => true });
  window.open = (...args) => { record('open')(...args); return null; };
}

test('a normal run on a phone', async (s) => {
  await t.withBrowser(async ({ server, browser }) => {
    const page = await t.openGame(browser, server.url + '?offline&autoplay&seed=7', { before: stubs });
    await t.sleep(1500);

    await s.test('the share button shares the game with its text and store link', async () => {
      await t.tapHome(page, 'share');
      await page.waitForFunction(() => window.__calls.some((c) => c.what === 'share'), { timeout: 10000 });
      const share = (await page.evaluate(() => window.__calls)).find((c) => c.what === 'share');
      const text = JSON.stringify(share.args[0]);
      assert.match(text, /Download and Enjoy This Amazing Game/);
      assert.ok(text.includes(t.settings.store_details_url + 'com.winglegames.vrink'), text);
    });

    await s.test('rate and the featured game open their store pages in a new tab', async () => {
      await t.tapHome(page, 'rate');
      await t.sleep(800);
      await t.tapHome(page, 'featured');
      await page.waitForFunction(() => window.__calls.filter((c) => c.what === 'open').length >= 2, { timeout: 10000 });
      const opened = (await page.evaluate(() => window.__calls)).filter((c) => c.what === 'open').map((c) => c.args);
      assert.deepEqual(opened.map((a) => a[0]), [
        t.settings.store_details_url + 'com.winglegames.vrink', t.settings.featured_game_url]);
      for (const a of opened) assert.equal(a[1], '_blank');
    });

    await s.test('a tap on play begins a run, and the built-in player presses start and passes hoops', async () => {
      const before = (await t.prefs(page)) || {};
      assert.equal(before.wingle_Best_Score || 0, 0);
      await t.startAutoplayRun(page);
      const after = await t.waitForPrefs(page, (p) => (p.wingle_Best_Score || 0) >= 4, 120000, 'a score of 4');
      await t.screenshot(page, 'run');
      assert.ok(after.wingle_Best_Score >= 4);
      assert.deepEqual(page.record.errors, []);
      assert.deepEqual(t.unexpectedFailures(page), []);
    });
  });
});
