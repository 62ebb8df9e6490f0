// One game per data folder in a browser too: the tabs of one profile share its storage, so a
// second tab of the game says so instead of playing, and never stores its stale copy over the
// first tab's progress.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const t = require('./support');

// Waits for the page's sentence instead of the game.
async function waitForProblem(page, ms = 60000) {
  await page.waitForFunction(() => !document.getElementById('problem').hidden, { timeout: ms, polling: 100 });
  return page.evaluate(() => document.getElementById('problem').textContent);
}

test('a second tab of the game leaves the first one alone', async () => {
  await t.withBrowser(async ({ server, browser }) => {
    const first = await t.openGame(browser, server.url + '?offline&autoplay&seed=3', { viewport: t.plain });
    await t.startRun(first);
    await t.waitForPrefs(first, (p) => p.wingle_Best_Score >= 2, 120000, 'a best score in the first tab');

    const second = await browser.newPage();
    await second.setViewport(t.plain);
    const logged = [];
    second.on('console', (m) => logged.push(m.text()));
    await second.goto(server.url + '?offline', { waitUntil: 'load' });
    const sentence = await waitForProblem(second);
    await t.screenshot(second, 'second-tab');
    assert.match(sentence, /already open in another tab/);
    assert.ok(logged.some((l) => /already running on the data folder \/data/.test(l)), logged.join('\n'));
    assert.equal(await second.evaluate(() => window.wingleFirstFrame), undefined, 'the second tab never drew the game');
    // What the second tab loaded: the copy it must never store.
    const stale = await t.prefs(second);
    assert.ok(stale && stale.wingle_Best_Score >= 1, 'the second tab loaded the saved progress');

    // The first tab plays on past that copy; the second one is then closed (its last chance to
    // store anything) and opened again once the first has gone: it gets the first's progress.
    // Hidden behind the second tab, the first one paused, as a phone's game does: play on.
    await first.bringToFront();
    await first.waitForFunction(() => document.visibilityState === 'visible', { timeout: 30000, polling: 100 });
    await t.tap(first, await t.uiPoint(first, [0.5, 0.5], [-130, -40]));
    const last = await t.waitForPrefs(first, (p) => p.wingle_Best_Score > stale.wingle_Best_Score, 120000,
      'the first tab playing on');
    assert.equal(await first.evaluate(() => document.getElementById('problem').hidden), true);
    await second.close({ runBeforeUnload: true });
    const kept = await t.prefs(first);
    assert.ok(kept.wingle_Best_Score >= last.wingle_Best_Score, 'the first tab kept its best score');
    await first.close({ runBeforeUnload: true });

    const again = await browser.newPage();
    again.record = { errors: [], failed: [], console: [] };
    await again.setViewport(t.plain);
    // The lock goes with the closed page a moment after it has closed.
    await again.goto(server.url + 'manifest.webmanifest', { waitUntil: 'load' }).catch(() => {});
    await again.waitForFunction(async () => (await navigator.locks.query()).held.length === 0,
      { timeout: 30000, polling: 200 });
    await again.goto(server.url + '?offline', { waitUntil: 'load' });
    await t.waitForFirstFrame(again);
    const after = await t.prefs(again);
    assert.ok(after.wingle_Best_Score >= kept.wingle_Best_Score,
      `best score ${after.wingle_Best_Score} after both tabs closed, ${kept.wingle_Best_Score} before`);
  });
});
