// Drives the game's site (build-web/site, or WINGLE_WEB_SITE) in Debian's headless chromium: a
// server of its own on 127.0.0.1, a fresh profile per browser, touch input through CDP, and the
// saved progress read back through the page.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const site = path.resolve(process.env.WINGLE_WEB_SITE || path.join(root, 'build-web', 'site'));
// Screenshots stay for a look after the run; profiles go.
const scratch = process.env.WINGLE_WEB_SCRATCH || path.join(os.tmpdir(), 'wingle-web-test');
const shots = path.join(scratch, 'shots');
fs.mkdirSync(shots, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A phone held sideways (a large Android phone's CSS size and pixel ratio).
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const upright = { ...phone, width: 412, height: 915, isLandscape: false };
// The same phone drawn at a pixel ratio of 1, for tests about what is kept rather than what is
// seen: SwiftShader draws on the CPU, and a sixth of the pixels keeps a busy machine at 60 frames.
const plain = { ...phone, deviceScaleFactor: 1 };

// Serves a site folder on 127.0.0.1 through web/serve, at a free port or the one given (the same
// origin again, for the same service worker and storage).
async function serve(folder = site, port = 0) {
  if (!fs.existsSync(path.join(folder, 'index.html')))
    throw new Error(`${folder} has no index.html: build the site first (scripts/build-web)`);
  const child = spawn('python3', [path.join(root, 'web', 'serve'), folder, '--port', String(port)],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /at (http:\/\/\S+\/)/.exec(out);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error('web/serve ended with ' + code)));
  });
  return {
    url,
    port: Number(new URL(url).port),
    async stop() {
      if (child.exitCode !== null) return;
      child.kill('SIGTERM');
      await new Promise((r) => child.once('exit', r));
    },
  };
}

let profiles = 0;
function newProfile() {
  const dir = fs.mkdtempSync(path.join(scratch, `profile-${process.pid}-${profiles++}-`));
  return dir;
}

function removeProfile(dir) {
  fs.rmSync(dir, { recursive: true, force: true });
}

const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;

async function launch(profile, extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    defaultViewport: phone,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', // WebGL without a GPU
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic',
      ...(isRoot ? ['--no-sandbox'] : []), // chromium's sandbox refuses to run as root
      ...extraArgs,
    ],
  });
}

// A server of its own, a fresh profile and a browser on it for `body`, all gone afterwards however
// it ends.
async function withBrowser(body, launchArgs = []) {
  const server = await serve();
  const profile = newProfile();
  let browser;
  try {
    browser = await launch(profile, launchArgs);
    return await body({ server, browser, profile });
  } finally {
    if (browser) await browser.close();
    await server.stop();
    removeProfile(profile);
  }
}

// Opens the game in a new tab and waits for its first drawn frame. `before` runs in the page
// before any of its scripts (stubs). Everything the page reports is kept in page.record.
async function openGame(browser, url, { viewport = phone, before, intercept } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const record = { errors: [], failed: [], console: [] };
  page.record = record;
  page.on('pageerror', (e) => record.errors.push(e.message));
  page.on('console', (m) => record.console.push(m.text()));
  page.on('requestfailed', (r) => record.failed.push(r.url() + ' ' + (r.failure() || {}).errorText));
  if (before) await page.evaluateOnNewDocument(before);
  if (intercept) {
    await page.setRequestInterception(true);
    page.on('request', intercept);
  }
  await page.goto(url, { waitUntil: 'load' });
  await waitForFirstFrame(page);
  return page;
}

async function waitForFirstFrame(page, ms = 60000) {
  await page.waitForFunction(() => window.wingleFirstFrame || !document.getElementById('problem').hidden,
    { timeout: ms, polling: 100 });
  const problem = await page.evaluate(() => document.getElementById('problem').hidden ? null
    : document.getElementById('problem').textContent);
  if (problem) throw new Error('the page shows a problem: ' + problem + '\n' + page.record.console.join('\n'));
}

async function reload(page) {
  await page.reload({ waitUntil: 'load' });
  await waitForFirstFrame(page);
}

// The saved progress as the game's data folder holds it now.
async function prefs(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' }));
    } catch (e) {
      return null;
    }
  });
}

async function waitForPrefs(page, test, ms, what) {
  const t0 = Date.now();
  let last = null;
  while (Date.now() - t0 < ms) {
    last = await prefs(page);
    if (last && test(last)) return last;
    await sleep(250);
  }
  const shot = await screenshot(page, 'failed-' + what.replace(/\W+/g, '-')).catch(() => '(no screenshot)');
  throw new Error(`${what}: not within ${ms / 1000} s (the screen: ${shot}); prefs.json: ${JSON.stringify(last)}`);
}

// A point of the game's UI in CSS pixels: the UI is laid out on a canvas 1080 units high that
// scales with the height of the game's picture, anchored at the corners, centre or edges of the
// picture (anchor 0..1, y up) with an offset in UI units (y up), as the game's scene builders do.
async function uiPoint(page, anchor, offset) {
  const r = await page.$eval('#canvas', (c) => {
    const b = c.getBoundingClientRect();
    return { x: b.x, y: b.y, w: b.width, h: b.height };
  });
  const scale = r.h / 1080;
  return {
    x: r.x + anchor[0] * r.w + offset[0] * scale,
    y: r.y + (1 - anchor[1]) * r.h - offset[1] * scale,
  };
}

// One finger down and up at a point, as a phone's touch screen reports it.
async function tap(page, point) {
  const cdp = await page.target().createCDPSession();
  const touch = { x: point.x, y: point.y, radiusX: 8, radiusY: 8, force: 1, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [touch] });
  await sleep(60);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The home screen's buttons (src/scenes/home_menu.cpp).
const home = {
  play: [[0.5, 0.5], [0, -195]],
  share: [[1, 0], [-130, 160]],
  rate: [[1, 0], [-330, 160]],
  featured: [[1, 0.5], [-130, 40]],
};

async function tapHome(page, button) {
  await tap(page, await uiPoint(page, ...home[button]));
}

// From the home screen into a normal run, as a player does it: play, then the run's start button.
async function startRun(page) {
  await tapHome(page, 'play');
  await sleep(1500);
  await tap(page, await uiPoint(page, [0.5, 0.5], [0, -170]));
}

// From the home screen into a normal run of the built-in player (?autoplay): play, and the
// player presses the run's start button itself (a tap of ours would be one more jump). The play
// button takes taps only once the home screen has come in, so play is tapped until the run's
// scene says it has begun (its ball logs its flight constants).
async function startAutoplayRun(page) {
  const runs = () => page.record.console.filter((l) => l.startsWith('Jump == ')).length;
  const before = runs();
  for (let i = 0; i < 20 && runs() === before; i++) {
    await tapHome(page, 'play');
    for (let w = 0; w < 15 && runs() === before; w++) await sleep(200);
  }
  if (runs() === before) throw new Error(`no run began (the screen: ${await screenshot(page, 'failed-no-run')})`);
}

async function screenshot(page, name) {
  const file = path.join(shots, name + '.png');
  await page.screenshot({ path: file });
  return file;
}

// The number of distinct colours in a PNG, counted by the browser's own decoder.
async function colours(page, file) {
  const data = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, data);
}

// Requests that failed, other than the game's own web request to its news address, which cannot
// leave this machine (or is never made, offline).
const settings = JSON.parse(fs.readFileSync(path.join(root, 'assets', 'settings.json'), 'utf8'));
function unexpectedFailures(page) {
  return page.record.failed.filter((f) => !f.startsWith(settings.data_url));
}

module.exports = {
  site, scratch, shots, phone, upright, plain, sleep, serve, newProfile, removeProfile, launch, withBrowser, openGame,
  waitForFirstFrame, reload, prefs, waitForPrefs, uiPoint, tap, tapHome, startRun, startAutoplayRun, screenshot, colours, unexpectedFailures, settings,
};
