// The page's control panel driven as a visitor drives it: its switches, choices, numbers,
// sliders and buttons act on the flock as the options they name, Save and Load and the link
// give the flock back, the mouse and the window's keys move the camera and nothing else, and
// the chart charts what --stats writes. The flock is checked through the page's own calls and
// against the native program, never by its pixels alone.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  launchChromium, nativeProgram, nativeStateHash, openPage, pageFolder, serveFolder,
} from './browser.mjs';

let server;
let browser;
let folder;

before(async () => {
  server = await serveFolder(pageFolder());
  browser = await launchChromium();
  folder = mkdtempSync(path.join(tmpdir(), 'volarium-panel-'));
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Wide enough that the panel and the chart open on their own.
const wide = { width: 1000, height: 700 };

/// The options of the page's command line, for the native program: without the program's name,
/// --headless (nativeStateHash adds it) and --frames, which the caller gives.
function optionsOf(commandLine) {
  const words = commandLine.split(' ').slice(1).filter((w) => w !== '--headless');
  const at = words.indexOf('--frames');
  if (at >= 0) words.splice(at, 2);
  return words;
}

/// The page's flock flown `frames` further, and the native program's flying the page's command
/// line as many frames from its start.
async function flownAsNative(page, frames) {
  const flown = await page.evaluate((n) => {
    const start = volarium.frame();
    volarium.step(n);
    return { start, hash: volarium.stateHash(), commandLine: volarium.commandLine() };
  }, frames);
  assert.equal(flown.start, 0, 'the native program flies from the first frame');
  return { page: flown.hash,
    native: nativeStateHash([...optionsOf(flown.commandLine), '--frames', String(frames)]) };
}

/// The selector of the panel's row for option `name` (its title is the option's help).
const row = (name) => `#panel .row[title^="--${name} "]`;

/// The element `selector` finds, its section opened and scrolled into view, for a real click.
async function shown(page, selector) {
  const handle = await page.waitForSelector(selector);
  await handle.evaluate((e) => {
    const section = e.closest('details');
    if (section) section.open = true;
    e.scrollIntoView({ block: 'center' });
  });
  return handle;
}

/// The panel's button labelled `label`.
async function panelButton(page, label) {
  const handle = await page.evaluateHandle((text) =>
    [...document.querySelectorAll('#panel button')].find((b) => b.textContent === text), label);
  assert.ok(handle.asElement(), `the panel has no button ${label}`);
  await handle.evaluate((e) => {
    e.closest('details')?.setAttribute('open', '');
    e.scrollIntoView({ block: 'center' });
  });
  return handle.asElement();
}

// What a visitor does to a control, as the events panel.js listens to.
const click = (name) => async (page) => (await shown(page, `${row(name)} input`)).click();
const press = (label) => async (page) => (await panelButton(page, label)).click();
const choose = (name, value) => async (page) => {
  await shown(page, `${row(name)} select`);
  await page.select(`${row(name)} select`, value);
};
const type = (name, value) => async (page) => {
  await (await shown(page, `${row(name)} input[type=number]`)).evaluate((e, v) => {
    e.value = v;
    e.dispatchEvent(new Event('change'));
  }, value);
};
const slide = (name, value) => async (page) => {
  await (await shown(page, `${row(name)} input[type=range]`)).evaluate((e, v) => {
    // Held, as a dragged slider is: the panel's refresh leaves a focused control alone.
    e.focus();
    e.value = v;
    e.dispatchEvent(new Event('input'));
  }, value);
  // The slider sets its option on the next animation frame.
  await page.waitForFunction((n, v) => volarium.state().values[n] === v, {}, name, value);
};

const switches = [['cohesion', 'off'], ['alignment', 'off'], ['separation', 'off'],
  ['v-formation', 'on'], ['random', 'on'], ['fixed-speed', 'on'], ['v-formation-lines', 'off'],
  ['land-avoidance-lines', 'on']];

test('each control of the panel acts on the flock as its option does', async (t) => {
  const { page, problems } = await openPage(browser, server.url, '?seed=7&flyers=100&frames=0',
    wide);
  // Each case: the control driven at the first frame, the setting and the command line it gives
  // (predators asked for then set the flock up again, as a landscape does, for the first frame
  // to release them as --predators does); the page then flies the native program's flock for
  // that command line, except where the flock's size changes (a flyer a frame, as the window
  // grows it: the command line sets it up whole), where the flock's count is checked.
  const cases = [
    { what: 'the flock size by its number', act: type('flyers', '60'), value: ['flyers', '60'],
      line: '--flyers 60', flyers: 60 },
    { what: 'the flock size by its slider', act: slide('flyers', '80'), value: ['flyers', '80'],
      line: '--flyers 80', flyers: 80 },
    ...switches.map(([name, value]) => ({ what: `the ${name} switch`, act: click(name),
      value: [name, value], line: `--${name} ${value}` })),
    { what: 'the shape', act: choose('mesh', 'tetrahedron'), value: ['mesh', 'tetrahedron'],
      line: '--mesh tetrahedron' },
    { what: 'the drawing mode', act: choose('draw-mode', 'wireframe'),
      value: ['draw-mode', 'wireframe'], line: '--draw-mode wireframe' },
    { what: 'the landscape, which sets the flock up again', act: choose('landscape', 'green'),
      value: ['landscape', 'green'], line: '--landscape green', setsUp: true },
    { what: 'a flight attribute by its number', act: type('flocking-radius', '90'),
      value: ['flocking-radius', '90'], line: '--flocking-radius 90' },
    { what: 'a flight attribute by its slider', act: slide('maximum-speed', '400'),
      value: ['maximum-speed', '400'], line: '--maximum-speed 400' },
    { what: 'Add predator', act: press('Add predator'), value: ['predators', '1'],
      line: '--predators 1', predators: 1, setsUp: true },
    { what: 'the predators by their number', act: type('predators', '3'),
      value: ['predators', '3'], line: '--predators 3', predators: 3, setsUp: true },
    { what: 'Remove predator', act: press('Remove predator'), value: ['predators', '2'],
      line: '--predators 2', predators: 2, setsUp: true },
    { what: 'a gust blown now', act: press('Blow now'), line: '--gust 0,5,150,90',
      gusts: ['0,5,150,90'] },
  ];
  try {
    for (const c of cases) {
      await t.test(c.what, async () => {
        const was = await page.evaluate(() => volarium.state());
        assert.equal(was.frame, 0);
        await c.act(page);
        const now = await page.evaluate(() => ({ state: volarium.state(),
          shown: document.getElementById('command-line').textContent,
          status: document.getElementById('panel-status').textContent }));
        assert.equal(now.status, '', 'the panel shows no refusal');
        if (c.value) assert.equal(now.state.values[c.value[0]], c.value[1]);
        if (c.gusts) assert.deepEqual(now.state.gusts, c.gusts);
        assert.ok(now.state.commandLine.includes(` ${c.line}`),
          `${now.state.commandLine} lacks ${c.line}`);
        assert.ok(!was.commandLine.includes(` ${c.line}`), 'the command line should change');
        assert.equal(now.shown, now.state.commandLine);
        assert.equal(now.state.setUps, was.setUps + (c.setsUp ? 1 : 0));
        if (c.flyers) {
          const flyers = await page.evaluate(() => {
            volarium.step(30);
            return volarium.flyerCount();
          });
          assert.equal(flyers, c.flyers);
        } else {
          const flown = await flownAsNative(page, 30);
          assert.equal(flown.page, flown.native);
        }
        if (c.predators !== undefined) {
          assert.equal(await page.evaluate(() => volarium.state().predators), c.predators);
        }
        // The flock set up again with every setting so far, for the next control.
        await (await panelButton(page, 'Restart')).click();
        assert.equal(await page.evaluate(() => volarium.frame()), 0);
      });
    }
    await t.test('Start and Stop', async () => {
      const startStop = await panelButton(page, 'Start');
      await startStop.click();
      assert.equal(await startStop.evaluate((e) => e.textContent), 'Stop');
      await page.waitForFunction(() => volarium.running() && volarium.frame() >= 3);
      await startStop.click();
      assert.equal(await startStop.evaluate((e) => e.textContent), 'Start');
      const stopped = await page.evaluate(() => [volarium.running(), volarium.frame()]);
      assert.equal(stopped[0], false);
      await page.evaluate(() =>
        new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      assert.equal(await page.evaluate(() => volarium.frame()), stopped[1]);
    });
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

/// Every flyer's place as a configuration file keeps it, in the file's order.
function placesIn(text) {
  const places = [];
  for (const m of text.matchAll(/X pos >([-+]\d+)<[^]*?Y pos >([-+]\d+)<[^]*?Z pos >([-+]\d+)</g)) {
    places.push([Number(m[1]), Number(m[2]), Number(m[3])]);
  }
  return places;
}

/// What the native program says of loading `file`: its one line on standard error.
function nativeLoadRefusal(file) {
  const run = spawnSync(nativeProgram(), ['--headless', '--load', path.basename(file)],
    { encoding: 'utf8', cwd: path.dirname(file) });
  assert.notEqual(run.status, 0, `volarium --load ${file} should refuse it`);
  return run.stderr.trim();
}

test('Save and Load give the flock back as the file keeps it, and a bad file changes nothing',
  async () => {
    const { page, problems } = await openPage(browser, server.url, '?seed=7&flyers=100&frames=0',
      wide);
    try {
      await page.evaluate(() => volarium.step(120));
      // Save downloads the configuration the page writes.
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
        eventsEnabled: true });
      const done = new Promise((resolve) => cdp.on('Browser.downloadProgress', (e) => {
        if (e.state === 'completed') resolve();
      }));
      await (await panelButton(page, 'Save')).click();
      await done;
      const saved = path.join(folder, 'volarium-7-120.ini');
      assert.ok(existsSync(saved), 'Save names its file by the seed and the frame');
      const text = readFileSync(saved, 'utf8');
      assert.equal(text, await page.evaluate(() => volarium.configuration()));
      const places = placesIn(text);
      assert.equal(places.length, 100);

      // Flown on, then loaded back through the file picker: the flyers stand where the file
      // put them, and the page writes the very file again.
      await page.evaluate(() => volarium.step(60));
      const picker = await page.$('#panel input[type=file]');
      await picker.uploadFile(saved);
      await page.waitForFunction(() =>
        document.getElementById('panel-status').textContent !== '');
      const loaded = await page.evaluate(() => ({
        status: document.getElementById('panel-status').textContent,
        places: Array.from({ length: volarium.flyerCount() }, (_, i) => volarium.flyerPosition(i)),
        text: volarium.configuration(),
        state: volarium.state(),
        hash: volarium.stateHash(),
      }));
      assert.equal(loaded.status, 'Loaded volarium-7-120.ini');
      assert.deepEqual(loaded.places, places);
      assert.equal(loaded.text, text);
      assert.equal(loaded.state.loaded, 'volarium-7-120.ini');

      // A file that is no configuration: the reader's message, and the flock as it was.
      const bad = path.join(folder, 'bad.ini');
      writeFileSync(bad, 'Number of Flyers\nrubbish\n');
      await picker.uploadFile(bad);
      await page.waitForFunction(() =>
        document.getElementById('panel-status').className === 'error');
      const refused = await page.evaluate(() => ({
        status: document.getElementById('panel-status').textContent,
        hash: volarium.stateHash(),
        text: volarium.configuration(),
      }));
      assert.equal(`volarium: ${refused.status}`, nativeLoadRefusal(bad));
      assert.equal(refused.hash, loaded.hash);
      assert.equal(refused.text, text);
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }

    // Loaded before the first frame, the file flies as the native program flies it.
    const fresh = await openPage(browser, server.url, '?seed=3&flyers=50&frames=0');
    try {
      const saved = path.join(folder, 'volarium-7-120.ini');
      const flown = await fresh.page.evaluate((t) => {
        const error = volarium.load(t, 'volarium-7-120.ini');
        volarium.step(60);
        return { error, flyers: volarium.flyerCount(), hash: volarium.stateHash() };
      }, readFileSync(saved, 'utf8'));
      assert.equal(flown.error, '');
      assert.equal(flown.flyers, 100);
      assert.equal(flown.hash, nativeStateHash(['--seed', '3', '--flyers', '50', '--load', saved,
        '--frames', '60']));
      assert.deepEqual(fresh.problems, []);
    } finally {
      await fresh.page.close();
    }
  });

test('the link flies the same flock in a fresh page as the command line does', async () => {
  const settings = [['cohesion', 'off'], ['flocking-radius', '90'], ['landscape', 'green'],
    ['predators', '2'], ['gust', '0.5,2,120,45,10'], ['mesh', 'tetrahedron'],
    ['prey-reaction', 'zig-zag'], ['dt', '0.02']];
  const first = await openPage(browser, server.url, '?seed=5&flyers=150&frames=0', wide);
  const frames = 240;
  let query;
  let hash;
  let commandLine;
  try {
    const set = await first.page.evaluate((pairs) => {
      const refused = pairs.map(([name, value]) => volarium.setOption(name, value));
      const state = volarium.state();
      return { refused, query: state.query, commandLine: state.commandLine };
    }, settings);
    assert.deepEqual(set.refused, settings.map(() => ''));
    ({ query, commandLine } = set);
    for (const [name, value] of settings) {
      assert.ok(new URLSearchParams(query).getAll(name).includes(value), `${query} lacks ${name}`);
    }
    // The panel's link is this page's address on that query, once the panel shows the change.
    const link = await first.page.waitForFunction((q) => {
      const value = document.querySelector('#panel .link').value;
      return value.endsWith(q) && value;
    }, {}, query);
    assert.equal(await link.jsonValue(), `${server.url}${query}`);
    hash = await first.page.evaluate((n) => { volarium.step(n); return volarium.stateHash(); },
      frames);
    assert.deepEqual(first.problems, []);
  } finally {
    await first.page.close();
  }
  const second = await openPage(browser, server.url, query, wide);
  try {
    const flown = await second.page.evaluate((n) => {
      const start = [volarium.frame(), volarium.commandLine()];
      volarium.step(n);
      return { start, hash: volarium.stateHash() };
    }, frames);
    assert.deepEqual(flown.start, [0, commandLine]);
    assert.equal(flown.hash, hash);
    assert.equal(hash, nativeStateHash([...optionsOf(commandLine), '--frames', String(frames)]));
    assert.deepEqual(second.problems, []);
  } finally {
    await second.page.close();
  }
});

test('the mouse and the window\'s keys act on the camera and the page, not the flock',
  async (t) => {
    const { page, problems } = await openPage(browser, server.url, '?seed=7&flyers=100&frames=0',
      wide);
    const look = () => page.evaluate(() => ({ camera: volarium.state().camera,
      hash: volarium.stateHash(), frame: volarium.frame() }));
    try {
      // Looking north, level: the camera is then free to turn every way.
      await page.evaluate(() => volarium.command('north'));
      const start = await look();
      // A point of the view clear of the panel (at the left) and the chart (at the bottom right).
      const over = [600, 200];
      // Each case: what the mouse does over the view, and which way it moves the camera's
      // sliders (the others stay).
      const mouse = [
        { what: 'a drag to the right turns', move: [60, 0], turned: { rotation: 1 } },
        { what: 'a drag up comes nearer', move: [0, -20], turned: { distance: -1 } },
        { what: 'a right drag up raises', move: [0, -10], button: 'right',
          turned: { elevation: 1 } },
        { what: 'the wheel zooms in', wheel: -100, turned: { distance: -1 } },
      ];
      for (const m of mouse) {
        await t.test(m.what, async () => {
          const was = await look();
          if (m.wheel) {
            await page.mouse.move(...over);
            await page.mouse.wheel({ deltaY: m.wheel });
            await page.waitForFunction((d) => volarium.state().camera.distance !== d, {},
              was.camera.distance);
          } else {
            await page.mouse.move(...over);
            await page.mouse.down({ button: m.button ?? 'left' });
            await page.mouse.move(over[0] + m.move[0], over[1] + m.move[1], { steps: 4 });
            await page.mouse.up({ button: m.button ?? 'left' });
          }
          const now = await look();
          for (const slider of ['rotation', 'elevation', 'distance']) {
            assert.equal(Math.sign(now.camera[slider] - was.camera[slider]),
              m.turned[slider] ?? 0, slider);
          }
          assert.equal(now.hash, start.hash);
          assert.equal(now.frame, start.frame);
        });
      }

      // Each case: the keys pressed together over the view, and what they change.
      const keys = [
        { keys: ['Numpad8'], check: (was, now) => {
          assert.equal(now.state.camera.elevation, 0, 'looking north, level');
          assert.notEqual(was.state.camera.elevation, 0);
        }, flock: 'same' },
        { keys: ['Shift', 'KeyO'], check: (was, now) =>
          assert.equal(now.state.camera.orbiting, true), flock: 'same' },
        { keys: ['Control', 'KeyC'], check: (was, now) => {
          assert.equal(now.state.values.cohesion, 'off');
          assert.match(now.state.commandLine, / --cohesion off/);
        } },
        { keys: ['Equal'], check: (was, now) => assert.equal(now.state.values.flyers, '101') },
        { keys: ['Control', 'KeyP'], check: (was, now) =>
          assert.equal(now.state.values.predators, '1') },
        { keys: ['Shift', 'KeyS'], check: (was, now) =>
          assert.equal(now.chartHidden, !was.chartHidden), flock: 'same' },
        { keys: ['Tab'], check: (was, now) =>
          assert.equal(now.panelHidden, !was.panelHidden), flock: 'same' },
        { keys: ['Space'], check: (was, now) => assert.equal(now.state.running, true) },
        { keys: ['Space'], check: (was, now) => assert.equal(now.state.running, false) },
      ];
      const seen = () => page.evaluate(() => ({ state: volarium.state(),
        hash: volarium.stateHash(), chartHidden: document.getElementById('chart').hidden,
        panelHidden: document.getElementById('panel').hidden }));
      // The keys go to the view once it is clicked, as in the window.
      await page.mouse.click(...over);
      for (const k of keys) {
        await t.test(k.keys.join('+'), async () => {
          const was = await seen();
          for (const key of k.keys) await page.keyboard.down(key);
          for (const key of [...k.keys].reverse()) await page.keyboard.up(key);
          const now = await seen();
          k.check(was, now);
          if (k.flock === 'same') assert.equal(now.hash, was.hash);
        });
      }
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  });

/// The rows `volarium --headless ARGS --stats -` writes, by their time.
function nativeStatistics(args) {
  const run = spawnSync(nativeProgram(), ['--headless', ...args, '--stats', '-'],
    { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const lines = run.stdout.split('\n').filter((l) => l && !l.startsWith('#'));
  const columns = lines[0].split(',');
  return lines.slice(1).map((l) => Object.fromEntries(l.split(',').map((v, i) => [columns[i], v])));
}

test('the chart charts the statistics --stats writes', async () => {
  const { page, problems } = await openPage(browser, server.url,
    '?seed=7&flyers=100&predators=1&frames=0', wide);
  try {
    // Taken straight after the frames, before the chart takes them.
    const taken = await page.evaluate(() => {
      volarium.step(180);
      return volarium.takeStatistics();
    });
    const native = nativeStatistics(['--seed', '7', '--flyers', '100', '--predators', '1',
      '--frames', '180']);
    assert.deepEqual(taken.rows.map((r) => r.time_s), [1, 2, 3]);
    for (const row of taken.rows) {
      const written = native.find((n) => Number(n.time_s) === row.time_s);
      assert.ok(written, `--stats writes no row at ${row.time_s} s`);
      assert.deepEqual(Object.keys(row), Object.keys(written));
      for (const [column, value] of Object.entries(written)) {
        // --stats writes its figures rounded to the digits it prints.
        const digits = value.split('.')[1]?.length ?? 0;
        assert.equal(row[column].toFixed(digits), value, `${column} at ${row.time_s} s`);
      }
    }

    // The chart, open on a wide window, draws the rows the page takes on its own.
    // The chart takes the rows on the next animation frame.
    await page.evaluate(() => {
      volarium.step(180);
      return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    });
    await page.waitForFunction(() => document.querySelector('#chart .u-legend') !== null &&
      document.querySelector('#chart canvas')?.width > 0);
    const chart = await page.evaluate(() => ({
      hidden: document.getElementById('chart').hidden,
      series: [...document.querySelectorAll('#chart .u-legend .u-series')]
        .map((s) => s.textContent.trim()),
      left: volarium.takeStatistics().rows.length,
    }));
    assert.equal(chart.hidden, false);
    for (const column of ['polarization', 'milling', 'groups', 'attacks']) {
      assert.ok(chart.series.some((s) => s.startsWith(column)), `${column} in ${chart.series}`);
    }
    assert.equal(chart.left, 0, 'the chart has taken every row');
    await (await page.$('#chart-toggle')).click();
    assert.equal(await page.$eval('#chart', (e) => e.hidden), true);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});
