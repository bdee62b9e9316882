// The flock's core built to WebAssembly and run under node flies the native program's flock to
// the bit: the same state hash after the same frames, predators, gusts and landscapes included.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { builtFile, nativeProgram, nativeStateHash } from './browser.mjs';

const program = builtFile('VOLARIUM_NODE_DIR', 'build/web/node', 'volarium_state_hash.js',
  'build the page first: ./dev web');

function wasm(args) {
  return spawnSync(process.execPath, [program, ...args], { encoding: 'utf8' });
}

test('WebAssembly under node flies the native program\'s flock, to the bit', async (t) => {
  const cases = [
    ['--seed', '7', '--flyers', '200'],
    ['--seed', '3', '--flyers', '300', '--predators', '2', '--v-formation', 'on',
      '--landscape', 'green'],
    ['--seed', '11', '--flyers', '150', '--gust', '1,3,40,90,10', '--gust', '5,2,25,200'],
    ['--seed', '9', '--flyers', '400', '--predators', '3', '--predator-pursuit',
      'proportional', '--remove-caught', 'on', '--landscape', 'none'],
    ['--seed', '21', '--flyers', '250', '--dt', '0.02', '--flocking-radius', '90'],
  ];
  for (const args of cases) {
    await t.test(args.join(' '), () => {
      const line = [...args, '--frames', '600'];
      const run = wasm(line);
      assert.equal(run.status, 0, run.stderr);
      assert.equal(run.stdout, `${nativeStateHash(line)}\n`);
    });
  }
});

test('a bad option is refused with the command line\'s message', () => {
  const run = wasm(['--flyers', 'many']);
  assert.equal(run.status, 2);
  const native = spawnSync(nativeProgram(), ['--headless', '--flyers', 'many'],
    { encoding: 'utf8' });
  assert.equal(run.stderr.replace(/^volarium_state_hash: /, 'volarium: '), native.stderr);
  assert.equal(run.stdout, '');
});
