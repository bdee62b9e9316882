// The web build's speed and size, beside the native program's:
//   - the core's frame (the flock flown, nothing drawn) in WebAssembly under node against the
//     native program, at 200 and 2,000 flyers, each from its own "milliseconds per frame" line;
//   - the page's frame in headless Chromium (WebGL 2 on SwiftShader) at 200 and 2,000 flyers,
//     split into the flock's step and the drawing: frames flown and drawn, the last frame drawn
//     again alone, and many frames flown by one step(n), which draws only its last; each drawing
//     finished by reading one pixel back so its time is real; and the frames a second the page
//     flies by itself;
//   - what a visitor downloads: the page's .html, .js and .wasm, as they are and gzipped (-9).
//
//   node bench/web_bench.mjs [NATIVE_PROGRAM [WEB_BUILD]]
//
// NATIVE_PROGRAM defaults to the release preset's program (./dev bench builds it), else the dev
// preset's; WEB_BUILD to build/web (./dev web builds it). tests/web's packages must be
// installed (./dev test installs them): this drives Chromium as the web tests do.
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium, serveFolder } from '../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const native = process.argv[2] ?? ['release', 'dev']
  .map((preset) => path.join(root, 'build', preset, 'src/app/volarium')).find(existsSync);
const web = path.resolve(process.argv[3] ?? path.join(root, 'build/web'));
const core = path.join(web, 'node/volarium_state_hash.js');
const pageDir = path.join(web, 'page');
for (const file of [native, core, path.join(pageDir, 'index.html')]) {
  if (!file || !existsSync(file)) {
    console.error(`missing: ${file ?? 'the native program'} (./dev bench, ./dev web build them)`);
    process.exit(2);
  }
}

const rounds = 3;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => (x < 1 ? x.toFixed(2) : x.toPrecision(3));
/// The flocks timed: each frame count long enough to dwarf the clock's grain.
const flocks = [{ flyers: 200, coreFrames: 1200, pageFrames: 60, batch: 600 },
  { flyers: 2000, coreFrames: 240, pageFrames: 20, batch: 60 }];

/// One run's milliseconds per frame and state hash.
function timeRun(command, args) {
  const run = spawnSync(command, args, { encoding: 'utf8' });
  const perFrame = /milliseconds per frame ([0-9.]+)/.exec(run.stderr);
  if (run.status !== 0 || !perFrame) {
    throw new Error(`${command} ${args.join(' ')}: ${run.stderr}`);
  }
  return { ms: Number(perFrame[1]), hash: run.stdout.trim() };
}

console.log(`native: ${path.relative(root, native)}; web: ${path.relative(root, web)}; ` +
  `medians of ${rounds} rounds\n`);
console.log('| Core frame (nothing drawn) | native | WebAssembly, node | ratio | same hash |');
console.log('|---|---|---|---|---|');
for (const { flyers, coreFrames } of flocks) {
  const args = ['--seed', '7', '--flyers', String(flyers), '--frames', String(coreFrames)];
  const nat = [];
  const wasm = [];
  let same = true;
  for (let r = 0; r < rounds; r++) {
    const a = timeRun(native, ['--headless', ...args, '--state-hash', '-']);
    const b = timeRun(process.execPath, [core, ...args]);
    nat.push(a.ms);
    wasm.push(b.ms);
    same &&= a.hash === b.hash;
  }
  console.log(`| ${flyers} flyers | ${ms(median(nat))} ms | ${ms(median(wasm))} ms | ` +
    `${(median(wasm) / median(nat)).toFixed(1)}× | ${same ? 'yes' : 'NO'} |`);
}

const viewport = { width: 1280, height: 720 };
const server = await serveFolder(pageDir);
const browser = await launchChromium();
console.log(`\n| Page frame, ${viewport.width}×${viewport.height}, ${await browser.version()} ` +
  '| flown and drawn | drawn alone | flown alone | on its own |');
console.log('|---|---|---|---|---|');
try {
  for (const { flyers, pageFrames, batch } of flocks) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(`${server.url}?seed=7&flyers=${flyers}&frames=0`);
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    const times = await page.evaluate((frames, batch, n) => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      const pixel = new Uint8Array(4);
      const timed = (work) => {
        const start = performance.now();
        work();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        return performance.now() - start;
      };
      const perFrame = (work) => {
        let sum = 0;
        for (let k = 0; k < frames; k++) {
          sum += timed(work);
        }
        return sum / frames;
      };
      perFrame(() => volarium.step(1));  // the landscape built, the code warm
      const result = { drawnFlown: [], drawn: [], flown: [] };
      for (let r = 0; r < n; r++) {
        const both = perFrame(() => volarium.step(1));
        result.drawnFlown.push(both);
        result.drawn.push(perFrame(() => volarium.drawOnly()));
        // step(batch) flies batch - 1 frames undrawn, then one as step(1) does: the flight
        // alone, out of the drawing's noise.
        result.flown.push((timed(() => volarium.step(batch)) - both) / (batch - 1));
      }
      return result;
    }, pageFrames, batch, rounds);
    // Frames a second as the page flies by itself, on the browser's animation frames.
    const rate = await page.evaluate(() => new Promise((resolve) => {
      volarium.start();
      const first = volarium.frame();
      setTimeout(() => resolve((volarium.frame() - first) / 3), 3000);
    }));
    console.log(`| ${flyers} flyers | ${ms(median(times.drawnFlown))} ms | ` +
      `${ms(median(times.drawn))} ms | ${ms(median(times.flown))} ms | ` +
      `${rate.toFixed(0)} frames/s |`);
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}

console.log('\n| Download | bytes | gzip -9 |');
console.log('|---|---|---|');
let total = 0;
let totalGzipped = 0;
for (const file of ['index.html', 'index.js', 'index.wasm']) {
  const bytes = readFileSync(path.join(pageDir, file));
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalGzipped += gzipped;
  console.log(`| ${file} | ${bytes.length.toLocaleString('en')} | ` +
    `${gzipped.toLocaleString('en')} |`);
}
console.log(`| all | ${total.toLocaleString('en')} | ${totalGzipped.toLocaleString('en')} |`);
