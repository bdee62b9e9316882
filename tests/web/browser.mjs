// What the page's tests and benchmark share: the page's folder served on 127.0.0.1, Debian's
// Chromium started headless with WebGL 2 on the CPU (SwiftShader), and a page opened on a query
// with every console error, page error and failed request it gives kept for the test to check.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';

const puppeteer = await import('puppeteer-core').then((m) => m.default, () => {
  throw new Error('puppeteer-core is missing: run npm ci in tests/web (./dev test does)');
});

export const chromiumPath = process.env.VOLARIUM_CHROMIUM || '/usr/bin/chromium';

/// A file the build makes, from the environment variable CTest sets; a missing one fails the
/// test, saying what builds it.
export function builtFile(variable, fallback, file, builtBy) {
  const dir = process.env[variable] || fallback;
  const full = path.resolve(dir, file);
  if (!existsSync(full)) {
    throw new Error(`${full} is missing: ${builtBy}`);
  }
  return full;
}

/// The page's folder, holding index.html, index.js and index.wasm.
export function pageFolder() {
  const html = builtFile('VOLARIUM_PAGE_DIR', 'build/web/page', 'index.html',
    'build the page first: ./dev web');
  const dir = path.dirname(html);
  for (const file of ['index.js', 'index.wasm']) {
    builtFile('VOLARIUM_PAGE_DIR', dir, file, 'build the page first: ./dev web');
  }
  return dir;
}

/// The native program the page's flock is held to.
export function nativeProgram() {
  const program = process.env.VOLARIUM_PROGRAM;
  if (!program || !existsSync(program)) {
    throw new Error(`VOLARIUM_PROGRAM (${program}) names no program: run the tests with ctest`);
  }
  return program;
}

/// The state hash `volarium --headless ARGS --state-hash -` prints: 16 hex digits.
export function nativeStateHash(args) {
  const run = spawnSync(nativeProgram(), ['--headless', ...args, '--state-hash', '-'],
    { encoding: 'utf8' });
  if (run.status !== 0) {
    throw new Error(`volarium ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
  }
  return run.stdout.trim();
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
};

/// Serves `root` on 127.0.0.1 at a free port, as any static server would: { url, close() }.
export async function serveFolder(root) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

/// Chromium headless, WebGL 2 drawn by SwiftShader; as root it runs only without its sandbox.
export function launchChromium() {
  if (!existsSync(chromiumPath)) {
    throw new Error(`${chromiumPath} is missing: ./dev test installs Debian's chromium`);
  }
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  return puppeteer.launch({ executablePath: chromiumPath, headless: true, args });
}

/// The page opened on `query` ("?seed=7"), once its program has started (the `volarium` object
/// made, or the message shown in place of a flock): { page, problems }, `problems` gathering
/// every console error, uncaught page error, failed request and error response.
export async function openPage(browser, url, query = '', viewport = { width: 480, height: 320 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) =>
    problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      problems.push(`response ${response.status()}: ${response.url()}`);
    }
  });
  await page.goto(url + query);
  await page.waitForFunction(() => document.body.dataset.ready === 'true', { timeout: 30000 });
  return { page, problems };
}
