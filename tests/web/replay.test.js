// Replays in the browser: a run lost on a phone is kept in the data folder as a replay file, and
// its result panel's WATCH plays it back to the same end at the browser's own frame rate.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const t = require('./support');

async function readReplay(page, file) {
  return page.evaluate((f) => {
    try {
      return JSON.parse(Module.FS.readFile(f, { encoding: 'utf8' }));
    } catch (e) {
      return null;
    }
  }, file);
}

test('a lost run is kept as a replay and watched again', async () => {
  await t.withBrowser(async ({ server, browser }) => {
    const page = await t.openGame(browser, server.url + '?offline&seed=5', { viewport: t.plain });
    await t.startRun(page);
    // Once more, for a slow machine where the run's scene was still fading in (a tap in flight
    // is a kick, and the ball falls all the same).
    await t.sleep(1500);
    await t.tap(page, await t.uiPoint(page, [0.5, 0.5], [0, -170]));
    // No taps: the ball falls onto the spikes, and the flight's end writes the replay.
    let replay = null;
    for (let i = 0; i < 200 && !replay; i++) {
      await t.sleep(100);
      replay = await readReplay(page, '/data/last-run.replay.json');
    }
    if (!replay) await t.screenshot(page, 'replay-no-file');
    assert.ok(replay, 'last-run.replay.json is written:\n' + page.record.console.join('\n'));
    assert.equal(replay.replay, 1);
    assert.equal(replay.scene, '0_');
    assert.ok(replay.end.steps > 0);
    assert.ok(replay.presses.some((p) => p.button === 'Canvas/Start Button'), JSON.stringify(replay.presses));

    // The result panel comes two seconds later; WATCH is the tile above SHARE at its left.
    await t.sleep(3500);
    await t.tap(page, await t.uiPoint(page, [0, 0.5], [150, 270]));
    const line = `Replay ended: score ${replay.end.score}, ${replay.end.steps} steps, hash ${replay.end.hash}`;
    const t0 = Date.now();
    while (Date.now() - t0 < 60000 && !page.record.console.some((l) => l.includes('Replay ended'))) await t.sleep(200);
    const ended = page.record.console.find((l) => l.includes('Replay ended'));
    assert.ok(ended, 'the playback ends:\n' + page.record.console.join('\n'));
    assert.ok(ended.includes(line + ' (as recorded)'), ended + '\nexpected ' + line);
    assert.deepEqual(page.record.errors, []);
  });
});
