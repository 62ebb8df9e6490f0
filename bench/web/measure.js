// Holds the game's site against the web floor's in headless chromium, side by side: the time to the
// first drawn frame, the download (gzip) and the frame times of a run. Prints one JSON object.
//
//   node bench/web/measure.js GAME_SITE FLOOR_SITE [RUNS] [SECONDS]
//
// Both sites are served by web/serve on 127.0.0.1 and opened the same way: a fresh profile each
// (nothing cached), a phone-sized touch viewport, SwiftShader's WebGL.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const t = require('../../tests/web/support');

const [gameSite, floorSite, runsArg, secondsArg] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const seconds = Number(secondsArg || 60);

// Records the time of every animation frame the page gets, once told to start.
function frameRecorder() {
  window.__frames = [];
  window.__recording = false;
  const tick = (now) => {
    if (window.__recording) window.__frames.push(now);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

function download(folder) {
  let raw = 0, gzip = 0;
  const files = {};
  for (const name of fs.readdirSync(folder)) {
    const p = path.join(folder, name);
    if (name.startsWith('.') || !fs.statSync(p).isFile()) continue;
    const data = fs.readFileSync(p);
    const z = zlib.gzipSync(data, { level: 9 }).length;
    files[name] = { raw: data.length, gzip: z };
    raw += data.length;
    gzip += z;
  }
  return { raw, gzip, files };
}

async function firstFrame(server) {
  const profile = t.newProfile();
  const browser = await t.launch(profile);
  try {
    const page = await t.openGame(browser, server.url + '?offline');
    return await page.evaluate(() => window.wingleFirstFrame);
  } finally {
    await browser.close();
    t.removeProfile(profile);
  }
}

function stats(times) {
  const d = [];
  for (let i = 1; i < times.length; i++) d.push(times[i] - times[i - 1]);
  d.sort((a, b) => a - b);
  const at = (q) => d[Math.min(d.length - 1, Math.floor(d.length * q))];
  return {
    frames: d.length, p50: at(0.5), p90: at(0.9), p99: at(0.99), worst: d[d.length - 1],
    over20: d.filter((x) => x > 20).length, over33: d.filter((x) => x > 33.4).length,
  };
}

async function pacing(server, isGame, viewport = t.phone) {
  const profile = t.newProfile();
  const browser = await t.launch(profile);
  try {
    const page = await t.openGame(browser, server.url + (isGame ? '?offline&autoplay&seed=1' : ''), { before: frameRecorder, viewport });
    await t.sleep(1500);
    if (isGame) {
      await t.startRun(page);
      await t.sleep(1500);
    }
    await page.evaluate(() => { window.__recording = true; });
    await t.sleep(seconds * 1000);
    const times = await page.evaluate(() => { window.__recording = false; return window.__frames; });
    const out = stats(times);
    if (isGame) out.score = ((await t.prefs(page)) || {}).wingle_Best_Score || 0;
    out.errors = page.record.errors.length;
    return out;
  } finally {
    await browser.close();
    t.removeProfile(profile);
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

(async () => {
  const game = await t.serve(gameSite);
  const floor = await t.serve(floorSite);
  try {
    const out = { runs, seconds, chromium: '', game: { first: [] }, floor: { first: [] } };
    {
      const profile = t.newProfile();
      const browser = await t.launch(profile);
      out.chromium = await browser.version();
      await browser.close();
      t.removeProfile(profile);
    }
    await firstFrame(floor); // warm the machine's file cache for both
    await firstFrame(game);
    for (let i = 0; i < runs; i++) {
      out.floor.first.push(await firstFrame(floor));
      out.game.first.push(await firstFrame(game));
      process.stderr.write('.');
    }
    process.stderr.write('\n');
    out.floor.firstMedian = median(out.floor.first);
    out.game.firstMedian = median(out.game.first);
    out.floor.download = download(floorSite);
    out.game.download = download(gameSite);
    process.stderr.write(`pacing: ${seconds} s each, at ratio 2.625 and 1\n`);
    out.floor.pacing = await pacing(floor, false);
    out.game.pacing = await pacing(game, true);
    // The same at a device pixel ratio of 1: a sixth of the pixels to fill.
    const flat = { ...t.phone, deviceScaleFactor: 1 };
    out.floor.pacing1x = await pacing(floor, false, flat);
    out.game.pacing1x = await pacing(game, true, flat);
    console.log(JSON.stringify(out, null, 1));
  } finally {
    await game.stop();
    await floor.stop();
  }
})().catch((e) => {
  console.error('measure: ' + (e.stack || e));
  process.exit(1);
});
