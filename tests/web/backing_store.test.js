// The canvas's backing store: at the device's pixel ratio on a GPU, and where WebGL rasterises on
// the CPU (SwiftShader here) at most as many pixels as 1280x720, the picture whole, sharp enough,
// and taps still landing on the buttons they are meant for.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const t = require('./support');

const limit = 1280 * 720;

// Records the share sheet the game asks for instead of opening it.
function shareStub() {
  window.__shared = 0;
  Object.defineProperty(navigator, 'share', { configurable: true, value: () => { window.__shared++; return Promise.resolve(); } });
  Object.defineProperty(navigator, 'canShare', { configurable: true, value: () => true });
}

// This browser's WebGL as a GPU's would look to the page: no performance caveat, a GPU's name.
function gpuStub() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
    if (attributes && attributes.failIfMajorPerformanceCaveat) {
      attributes = { ...attributes };
      delete attributes.failIfMajorPerformanceCaveat;
    }
    return getContext.call(this, kind, attributes);
  };
  for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
    const getParameter = type.prototype.getParameter;
    type.prototype.getParameter = function (name) {
      if (name === 0x9246 /* UNMASKED_RENDERER_WEBGL */ || name === this.RENDERER) return 'ANGLE (Test GPU Direct3D11)';
      return getParameter.call(this, name);
    };
  }
}

async function look(page) {
  return page.evaluate(() => ({ css: [canvas.clientWidth, canvas.clientHeight], backing: [canvas.width, canvas.height] }));
}

const capLines = (page) => page.record.console.filter((l) => /WebGL on the CPU/.test(l));

test('where WebGL runs on the CPU', async (s) => {
  await t.withBrowser(async ({ server, browser }) => {
    const page = await t.openGame(browser, server.url + '?offline', { before: shareStub });
    await t.sleep(2500); // the home screen's art is drawn as it first shows

    await s.test('the backing store holds at most 1280x720 pixels, in the canvas\'s shape, and says so once', async () => {
      const { css, backing } = await look(page);
      assert.deepEqual(css, [t.phone.width, t.phone.height], 'the CSS size is the page\'s');
      const pixels = backing[0] * backing[1];
      assert.ok(pixels <= limit && pixels > limit * 0.98, `backing ${backing}`);
      assert.ok(Math.abs(backing[0] / backing[1] - css[0] / css[1]) < 0.01, `backing ${backing} for ${css}`);
      const lines = capLines(page);
      assert.equal(lines.length, 1, page.record.console.join('\n'));
      assert.match(lines[0], /SwiftShader|performance caveat/i);
      // The whole picture is drawn into the smaller store, not a corner of it.
      const n = await t.colours(page, await t.screenshot(page, 'home-capped'));
      assert.ok(n >= 200, `the home screen shows ${n} colours`);
    });

    await s.test('a tap in a corner of the picture presses the button there', async () => {
      await t.tapHome(page, 'share');
      await page.waitForFunction(() => window.__shared > 0, { timeout: 10000 });
    });

    await s.test('held upright, the store keeps to the limit at its new shape', async () => {
      await page.setViewport(t.upright);
      await t.sleep(1000);
      const { css, backing } = await look(page);
      assert.ok(backing[0] * backing[1] <= limit, `backing ${backing}`);
      assert.ok(Math.abs(backing[0] / backing[1] - css[0] / css[1]) < 0.01, `backing ${backing} for ${css}`);
      assert.equal(capLines(page).length, 1);
      assert.deepEqual(page.record.errors, []);
    });
  });
});

test('a GPU keeps the device\'s full pixel ratio', async () => {
  await t.withBrowser(async ({ server, browser }) => {
    const page = await t.openGame(browser, server.url + '?offline', { before: gpuStub, viewport: t.phone });
    const { backing } = await look(page);
    assert.ok(Math.abs(backing[0] - t.phone.width * t.phone.deviceScaleFactor) <= 2, `backing ${backing}`);
    assert.ok(Math.abs(backing[1] - t.phone.height * t.phone.deviceScaleFactor) <= 2, `backing ${backing}`);
    assert.deepEqual(capLines(page), []);
  });
});

// Frames that come late however little there is to draw, as on a graphics that cannot keep up:
// each animation frame waits a further 30 ms.
function slowFrames() {
  const next = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => setTimeout(() => next(f), 30);
}

test('frames that stay slow halve the backing store once, and it stays so', async () => {
  await t.withBrowser(async ({ server, browser }) => {
    const page = await t.openGame(browser, server.url + '?offline', { before: slowFrames });
    const before = await look(page);
    const stepped = () => page.record.console.filter((l) => /frames too slow/.test(l));
    // Three seconds left out for the start, three more to look at.
    for (let i = 0; i < 40 && stepped().length === 0; i++) await t.sleep(500);
    assert.equal(stepped().length, 1, page.record.console.join('\n'));
    await t.sleep(500);
    const after = await look(page);
    const [was, now] = [before.backing[0] * before.backing[1], after.backing[0] * after.backing[1]];
    assert.ok(now <= was / 2 + 2000 && now > was / 2 - 2000, `backing ${before.backing} -> ${after.backing}`);
    assert.ok(Math.abs(after.backing[0] / after.backing[1] - after.css[0] / after.css[1]) < 0.01, `backing ${after.backing} for ${after.css}`);
    // Still slow, and no second step: the picture keeps its size.
    await t.sleep(8000);
    assert.deepEqual((await look(page)).backing, after.backing);
    assert.equal(stepped().length, 1);
    // Taps still land where the smaller picture shows the button.
    await page.evaluate(shareStub);
    await t.tapHome(page, 'share');
    await page.waitForFunction(() => window.__shared > 0, { timeout: 10000 });
    assert.deepEqual(page.record.errors, []);
  });
});
