// The first visit on a phone: the home screen, sharp and whole, the page's own parts (upright
// letterbox, manifest, address switches), and a browser without WebGL.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const t = require('./support');

test('the site on a phone', async (s) => {
  await t.withBrowser(async ({ server, browser }) => {
    const page = await t.openGame(browser, server.url + '?offline');

    await s.test('the first load shows the home screen, with no error and no failed request', async () => {
      await t.sleep(2500); // the home screen's art is drawn as it first shows
      const shot = await t.screenshot(page, 'home');
      const n = await t.colours(page, shot);
      assert.ok(n >= 200, `the home screen shows ${n} colours`);
      assert.deepEqual(page.record.errors, []);
      assert.deepEqual(t.unexpectedFailures(page), []);
      const look = await page.evaluate(() => ({
        loading: document.getElementById('loading').hidden,
        css: [canvas.clientWidth, canvas.clientHeight],
        backing: [canvas.width, canvas.height],
        scrolls: document.scrollingElement.scrollHeight > innerHeight,
      }));
      assert.equal(look.loading, true, 'the loading screen is gone');
      assert.deepEqual(look.css, [t.phone.width, t.phone.height], 'the canvas fills the viewport');
      // Drawn at the device's pixel ratio, so it is sharp on the phone; where WebGL runs on the CPU,
      // as in this browser, at no more pixels than 1280x720 (backing_store.test.js has both).
      const ratio = Math.min(t.phone.deviceScaleFactor, Math.sqrt((1280 * 720) / (t.phone.width * t.phone.height)));
      assert.ok(Math.abs(look.backing[0] - t.phone.width * ratio) <= 2, `backing ${look.backing}`);
      assert.ok(Math.abs(look.backing[1] - t.phone.height * ratio) <= 2, `backing ${look.backing}`);
      assert.equal(look.scrolls, false);
    });

    await s.test('held upright, the game is letterboxed with a hint to turn the phone', async () => {
      await page.setViewport(t.upright);
      await t.sleep(1000);
      await t.screenshot(page, 'upright');
      const look = await page.evaluate(() => {
        const c = canvas.getBoundingClientRect();
        const hint = document.getElementById('turn');
        return { w: c.width, h: c.height, top: c.top, hint: getComputedStyle(hint).display, text: hint.textContent };
      });
      assert.equal(look.w, t.upright.width);
      assert.ok(Math.abs(look.h - (look.w * 9) / 16) < 1, `canvas ${look.w}x${look.h}`);
      assert.ok(look.top > 100, 'the picture sits in the middle');
      assert.equal(look.hint, 'block');
      assert.match(look.text, /turn your phone/i);
      await page.setViewport(t.phone);
    });

    await s.test('the web app manifest installs: full screen, landscape, icons from the art', async () => {
      const cdp = await page.target().createCDPSession();
      const m = await cdp.send('Page.getAppManifest');
      assert.deepEqual(m.errors, []);
      const manifest = JSON.parse(m.data);
      assert.equal(manifest.name, 'Wingle Vrink');
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'landscape');
      const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
        const img = new Image();
        img.src = icon.src;
        await img.decode();
        return `${icon.purpose} ${img.width}x${img.height} (${icon.sizes})`;
      })), manifest.icons);
      assert.deepEqual(icons, ['any 192x192 (192x192)', 'any 512x512 (512x512)', 'maskable 512x512 (512x512)']);
      await cdp.detach();
    });

    await s.test('the address gives the game only the switches it allows', async () => {
      const cases = [
        ['', []],
        ['?autoplay', ['--autoplay']],
        ['?autoplay=1&seed=42', ['--autoplay', '--seed', '42']],
        ['?seed=-1', []],
        ['?seed=12abc', []],
        ['?seed=1234567890', []],
        ['?quit-after=60', ['--quit-after', '60']],
        ['?quit-after=2.5', ['--quit-after', '2.5']],
        ['?quit-after=1e9', []],
        ['?challenge=10', ['--challenge', '10']],
        ['?challenge=11', []],
        ['?challenge=0', []],
        ['?autoplay=no', []],
        ['?data-dir=/tmp', []],
        ['?scene=0_', []],
        ['?--headless&verbose', []],
        ['?seed=1%20--data-dir%20x', []],
      ];
      for (const [query, want] of cases)
        assert.deepEqual(await page.evaluate((q) => gameArguments(q), query), want, query);
      const env = [['?offline', { WINGLE_OFFLINE: '1' }], ['?offline=0', {}], ['?WINGLE_ASSETS=/x', {}], ['', {}]];
      for (const [query, want] of env)
        assert.deepEqual(await page.evaluate((q) => gameEnvironment(q), query), want, query);
      assert.deepEqual(await page.evaluate(() => [Module.arguments, Module.wingleEnv]), [[], { WINGLE_OFFLINE: '1' }]);
    });
  });
});

test('a browser without WebGL gets one sentence instead of a blank page', async () => {
  await t.withBrowser(async ({ server, browser }) => {
    const page = await browser.newPage();
    await page.goto(server.url + '?offline', { waitUntil: 'load' });
    await page.waitForFunction(() => !document.getElementById('problem').hidden, { timeout: 10000 });
    const text = await page.$eval('#problem', (e) => e.textContent.trim());
    assert.match(text, /^Wingle Vrink needs WebGL\b[^.]*\.$/);
    assert.equal(await page.$eval('#loading', (e) => e.hidden), true);
  }, ['--disable-webgl', '--disable-3d-apis']);
});
