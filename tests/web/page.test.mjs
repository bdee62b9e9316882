// The web page in headless Chromium, as a visitor's browser opens it: it loads cleanly, flies
// on its own, shows the scene on its canvas, takes options as the command line takes them,
// refuses a bad query with the command line's message, and flies the very flock the native
// program flies, to the bit.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import {
  launchChromium, nativeProgram, nativeStateHash, openPage, pageFolder, serveFolder,
} from './browser.mjs';

let server;
let browser;

before(async () => {
  server = await serveFolder(pageFolder());
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/// What the native program says of a bad command line: its one line on standard error.
function nativeRefusal(args) {
  const run = spawnSync(nativeProgram(), ['--headless', ...args], { encoding: 'utf8' });
  assert.equal(run.status, 2, `volarium ${args.join(' ')} should refuse its options`);
  return run.stderr.trim();
}

/// Resolves after `count` of the page's animation frames have passed.
function animationFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), count);
}

test('the page loads cleanly and its flock flies on its own', async () => {
  const { page, problems } = await openPage(browser, server.url, '?seed=7&flyers=200');
  try {
    assert.equal(await page.evaluate(() => volarium.failure()), '');
    assert.equal(await page.evaluate(() => volarium.commandLine()),
      'volarium --headless --seed 7 --flyers 200');
    assert.equal(await page.$eval('#command-line', (e) => e.textContent),
      'volarium --headless --seed 7 --flyers 200');
    assert.equal(await page.$eval('#message', (e) => e.hidden), true);
    assert.equal(await page.evaluate(() => volarium.flyerCount()), 200);
    assert.equal(await page.evaluate(() => volarium.flyerPosition(200)), null);

    // Frames come from the browser's animation frames alone.
    await page.waitForFunction(() => volarium.frame() >= 3);
    const earlier = await page.evaluate(() => [volarium.frame(), volarium.flyerPosition(0)]);
    await page.waitForFunction((f) => volarium.frame() >= f + 3, {}, earlier[0]);
    const later = await page.evaluate(() => [volarium.frame(), volarium.flyerPosition(0)]);
    assert.equal(later[1].length, 3);
    assert.notDeepEqual(later[1], earlier[1], 'flyer 0 should move');
    assert.ok(await page.evaluate(() => volarium.running()));

    // Stopped, it holds still however many frames the browser shows; step flies on.
    const stopped = await page.evaluate(() => {
      volarium.stop();
      return [volarium.running(), volarium.frame(), volarium.flyerPosition(0)];
    });
    assert.equal(stopped[0], false);
    await animationFrames(page, 5);
    assert.deepEqual(await page.evaluate(() => [volarium.frame(), volarium.flyerPosition(0)]),
      stopped.slice(1));
    assert.equal(await page.evaluate(() => { volarium.step(7); return volarium.frame(); }),
      stopped[1] + 7);

    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('a page told --frames stops there until started again', async () => {
  const { page, problems } = await openPage(browser, server.url, '?seed=7&frames=20');
  try {
    await page.waitForFunction(() => volarium.frame() >= 20);
    await animationFrames(page, 5);
    assert.deepEqual(await page.evaluate(() => [volarium.frame(), volarium.running()]),
      [20, false]);
    await page.evaluate(() => volarium.start());
    await page.waitForFunction(() => volarium.frame() > 22);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

// The canvas's pixels counted as sky (the clear colour), light (near-white greys: the default
// flyer colour lit) or other (land, sea, pier), above the command line's bar along the bottom.
const barRows = 40;

function installPixelCounter(page) {
  return page.evaluate(() => {
    window.countPixels = (rgba) => {
      const counts = { sky: 0, light: 0, other: 0 };
      for (let i = 0; i < rgba.length; i += 4) {
        const [r, g, b] = [rgba[i], rgba[i + 1], rgba[i + 2]];
        // The clear colour is RGB 0.1, 0.7, 1.0.
        if (Math.abs(r - 26) <= 2 && Math.abs(g - 179) <= 2 && b >= 253) {
          counts.sky++;
        } else if (Math.min(r, g, b) >= 208 && Math.max(r, g, b) - Math.min(r, g, b) <= 16) {
          counts.light++;
        } else {
          counts.other++;
        }
      }
      return counts;
    };
  });
}

/// The drawing buffer read back right after `draw` ('step' or 'drawOnly') drew a frame, in the
/// same task: the page keeps no copy of it once the browser has shown it.
function drawnPixels(page, draw) {
  return page.evaluate((how, bar) => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    if (how === 'step') {
      volarium.step(1);
    } else {
      volarium.drawOnly();
    }
    const { drawingBufferWidth: w, drawingBufferHeight: h } = gl;
    const rgba = new Uint8Array(w * (h - bar) * 4);
    gl.readPixels(0, bar, w, h - bar, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
    return countPixels(rgba);
  }, draw, barRows);
}

/// What the browser shows of the canvas: a screenshot, decoded in the page.
async function shownPixels(page) {
  // The panel, its button and the chart lie over the view: out of the way, the screenshot is
  // the view's alone.
  await page.evaluate(() => {
    for (const id of ['panel', 'panel-toggle', 'chart', 'chart-toggle']) {
      const element = document.getElementById(id);
      if (element) element.style.visibility = 'hidden';
    }
  });
  const { width, height } = page.viewport();
  const png = await page.screenshot({
    clip: { x: 0, y: 0, width, height: height - barRows }, encoding: 'base64',
  });
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return countPixels(context.getImageData(0, 0, bitmap.width, bitmap.height).data);
  }, png);
}

test('the canvas shows the sky, the land and the flyers', async (t) => {
  const cases = [
    // The default coastline seen from the landscape camera: sky round it, land and sea within.
    { query: '?seed=7&flyers=200&frames=0', sky: [0.2, 0.9], other: [0.1, 0.8], light: 0 },
    // No landscape: the flyers alone against the sky.
    { query: '?seed=7&flyers=200&frames=0&landscape=none', sky: [0.95, 1], other: [0, 0.001],
      light: 50 },
  ];
  for (const c of cases) {
    await t.test(c.query, async () => {
      const { page, problems } = await openPage(browser, server.url, c.query);
      try {
        await installPixelCounter(page);
        const drawn = await drawnPixels(page, 'step');
        const all = drawn.sky + drawn.light + drawn.other;
        const within = (k, [low, high]) => {
          const share = drawn[k] / all;
          assert.ok(share >= low && share <= high, `${k}: ${share} of the canvas`);
        };
        within('sky', c.sky);
        within('other', c.other);
        assert.ok(drawn.light >= c.light, `${drawn.light} flyer pixels`);
        // The same frame drawn again is the same picture, and the browser shows it as drawn.
        assert.deepEqual(await drawnPixels(page, 'drawOnly'), drawn);
        assert.deepEqual(await shownPixels(page), drawn);
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
    });
  }
});

test('options set on the page act on its flock, or are refused as the command line does',
  async (t) => {
    const { page, problems } = await openPage(browser, server.url,
      '?seed=7&flyers=200&frames=0');
    const state = () => page.evaluate(() => [volarium.flyerCount(), volarium.stateHash()]);
    try {
      // As the window's slider: a smaller flock at the next frame, a larger one a flyer a frame.
      await t.test('the flock size changes as the window changes it', async () => {
        const countAfter = (frames) =>
          page.evaluate((n) => { volarium.step(n); return volarium.flyerCount(); }, frames);
        assert.equal(await page.evaluate(() => volarium.setOption('flyers', '50')), '');
        assert.equal(await countAfter(1), 50);
        assert.equal(await page.evaluate(() => volarium.setOption('--flyers', '120')), '');
        assert.equal(await countAfter(1), 51);
        assert.equal(await countAfter(69), 120);
        assert.equal(await countAfter(10), 120);
      });
      const refusals = [
        { name: 'flyers', value: 'many', native: ['--flyers', 'many'] },
        { name: 'flocking-radius', value: '-5', native: ['--flocking-radius=-5'] },
        { name: 'no-such-option', value: '1', native: ['--no-such-option=1'] },
        { name: 'flyers', value: '2001', message: 'the page flies up to 2000 flyers, not 2001: ' +
          'run volarium for more' },
      ];
      for (const r of refusals) {
        await t.test(`${r.name}=${r.value} is refused and changes nothing`, async () => {
          const was = await state();
          const message = await page.evaluate((n, v) => volarium.setOption(n, v), r.name, r.value);
          if (r.native) {
            assert.equal(`volarium: ${message}`, nativeRefusal(r.native));
          } else {
            assert.equal(message, r.message);
          }
          assert.deepEqual(await state(), was);
        });
      }
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  });

test('a bad query shows the command line\'s message and flies no flock', async (t) => {
  const cases = [
    { query: '?flyers=many', native: ['--flyers=many'] },
    { query: '?seed=7&predators=99', native: ['--seed=7', '--predators=99'] },
    { query: '?flyers=2001', message: 'the page flies up to 2000 flyers, not 2001: run volarium ' +
      'for more' },
    { query: '?load=flock.ini', message: '--load names a file, and the page has no files to ' +
      'read or write' },
  ];
  for (const c of cases) {
    await t.test(c.query, async () => {
      const { page, problems } = await openPage(browser, server.url, c.query);
      try {
        const shown = await page.evaluate(() => ({
          message: document.getElementById('message').textContent,
          hidden: document.getElementById('message').hidden,
          commandLine: document.getElementById('command-line').textContent,
          failure: volarium.failure(),
          flyers: volarium.flyerCount(),
          frame: volarium.frame(),
          hash: volarium.stateHash(),
        }));
        const expected = c.native ? nativeRefusal(c.native) : `volarium: ${c.message}`;
        assert.equal(shown.message, expected);
        assert.equal(shown.hidden, false);
        assert.equal(`volarium: ${shown.failure}`, expected);
        assert.equal(shown.commandLine, '');
        await animationFrames(page, 3);
        assert.deepEqual(await page.evaluate(() => {
          volarium.step(5);
          return [volarium.flyerCount(), volarium.frame(), volarium.stateHash()];
        }), [0, 0, '']);
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
    });
  }
});

test('the page flies the command line\'s flock, to the bit', async (t) => {
  // Each case: the options, query and command line alike; the page's steps (each drawn), 600
  // frames in all; and the options set on the page before the first.
  const cases = [
    { name: 'seed 7, 200 flyers', args: ['--seed', '7', '--flyers', '200'], steps: [600] },
    {
      name: 'a hunt: predators, v-formation, green landscape',
      args: ['--seed', '3', '--flyers', '300', '--predators', '2', '--v-formation', 'on',
        '--landscape', 'green'],
      steps: [1, 299, 300],
    },
    {
      name: 'a gust', args: ['--seed', '11', '--flyers', '150', '--gust', '1,3,40,90,10'],
      steps: [600],
    },
    {
      name: 'options set on the page before the first frame',
      args: ['--seed', '5', '--flyers', '200'],
      set: { 'flocking-radius': '90' },
      native: ['--flocking-radius', '90'],
      steps: [600],
    },
    {
      // Released with the first frame, as --predators releases them: not placed at once.
      name: 'predators set on the page before the first frame',
      args: ['--seed', '5', '--flyers', '200'],
      set: { predators: '2' },
      native: ['--predators', '2'],
      steps: [600],
    },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const query = new URLSearchParams();
      for (let i = 0; i < c.args.length; i += 2) {
        query.append(c.args[i].slice(2), c.args[i + 1]);
      }
      const { page, problems } = await openPage(browser, server.url, `?${query}&frames=0`);
      try {
        const flown = await page.evaluate((set, steps) => {
          const refused = Object.entries(set).map(([n, v]) => volarium.setOption(n, v));
          for (const n of steps) {
            volarium.step(n);
          }
          return { refused, frame: volarium.frame(), hash: volarium.stateHash() };
        }, c.set ?? {}, c.steps);
        assert.ok(flown.refused.every((m) => m === ''), flown.refused.join('; '));
        assert.equal(flown.frame, 600);
        assert.match(flown.hash, /^[0-9a-f]{16}$/);
        assert.equal(flown.hash,
          nativeStateHash([...c.args, ...(c.native ?? []), '--frames', '600']));
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
    });
  }
});
