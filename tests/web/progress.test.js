// Progress on the web survives what a phone's browser does to a page: a reload, a browser closed
// and opened again on the same profile, and a reload at any moment of play.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const t = require('./support');

// Every key saved before is still there, and the keys that only rise did not go down.
function assertKept(before, after, when) {
  assert.ok(after, `${when}: prefs.json is there`);
  for (const key of Object.keys(before)) assert.ok(key in after, `${when}: ${key} is kept`);
  for (const key of ['wingle_Best_Score', 'Total_Level_Complete_', 'Level_Complete_1'])
    assert.ok((after[key] || 0) >= (before[key] || 0), `${when}: ${key} ${after[key]} < ${before[key]}`);
}

test('progress survives reloads and browser restarts', async (s) => {
  const server = await t.serve();
  const profile = t.newProfile();
  let browser = await t.launch(profile);
  try {
    let page = null;
    let saved;

    await s.test('a finished challenge and a best score are saved', async () => {
      // No tap of ours: the built-in player presses the challenge's start, and retry after a
      // flight that ends early.
      page = await t.openGame(browser, server.url + '?offline&challenge=1&autoplay&seed=3', { viewport: t.plain });
      await t.waitForPrefs(page, (p) => p.Level_Complete_1 === 1, 180000, 'challenge 1 finished');
      await t.screenshot(page, 'challenge-done');
      await page.goto(server.url + '?offline&autoplay&seed=3', { waitUntil: 'load' });
      await t.waitForFirstFrame(page);
      await t.startAutoplayRun(page);
      saved = await t.waitForPrefs(page, (p) => p.wingle_Best_Score >= 4, 120000, 'a best score');
      assert.equal(saved.Level_Complete_1, 1);
    });

    await s.test('they are there after a reload', async () => {
      saved = await t.prefs(page);
      await t.reload(page);
      assertKept(saved, await t.prefs(page), 'after a reload');
    });

    await s.test('and after the browser is closed and opened again', async () => {
      saved = await t.prefs(page);
      await browser.close();
      browser = await t.launch(profile);
      page = await t.openGame(browser, server.url + '?offline', { viewport: t.plain });
      const after = await t.prefs(page);
      assertKept(saved, after, 'after a restart');
      assert.equal(after.Level_Complete_1, 1);
      assert.ok(after.wingle_Best_Score >= 4);
    });

    await s.test('a reload at a random moment of play, ten times, loses nothing', async () => {
      await page.goto(server.url + '?offline&autoplay', { waitUntil: 'load' });
      await t.waitForFirstFrame(page);
      for (let i = 0; i < 10; i++) {
        await t.startRun(page);
        await t.sleep(1000 + Math.random() * 4000);
        const before = await t.prefs(page);
        await t.reload(page);
        assertKept(before, await t.prefs(page), `reload ${i + 1}`);
      }
      assert.deepEqual(page.record.errors, []);
    });

    await s.test('a tab hidden in play and then killed without warning, three times, loses nothing', async () => {
      for (let i = 0; i < 3; i++) {
        await t.startRun(page);
        await t.sleep(1000 + Math.random() * 3000);
        // Another tab comes to the front (an app switch): this one is hidden; what it holds now
        // is what it set before it was hidden. Then its process dies, as a phone ends a background tab.
        const other = await browser.newPage();
        await other.bringToFront();
        await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
        const before = await t.prefs(page);
        await t.sleep(300);
        const cdp = await page.target().createCDPSession();
        // The crash takes the page's answer with it: the call is left unanswered.
        await Promise.race([cdp.send('Page.crash').catch(() => {}), t.sleep(2000)]);
        await other.close();
        page = await t.openGame(browser, server.url + '?offline&autoplay', { viewport: t.plain });
        assertKept(before, await t.prefs(page), `kill ${i + 1}`);
      }
    });
  } finally {
    await browser.close();
    await server.stop();
    t.removeProfile(profile);
  }
});
