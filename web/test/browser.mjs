// What the browser test and the browser benchmark share: a local server for the page, the
// system Chromium on its software WebGL 2, and a look into a page that is no user gesture (a
// page's own script runs with the user's activation; a sound test must not have it).
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execSync } from 'node:child_process';
import path from 'node:path';

const require = createRequire(import.meta.url);
export const { chromium } = require(process.env.PLAYWRIGHT_CORE || 'playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// Serves the folder on a free port of 127.0.0.1; resolves to the server.
export function serve(folder) {
  const dir = path.resolve(folder);
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(dir)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch { res.writeHead(404).end(); }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Options for launching Chromium. `gestureForSound`: the sound starts only after a gesture, as
// on a phone (headless Chromium lets it start at once otherwise).
export function launchOptions({ gestureForSound = false } = {}) {
  const executablePath = process.env.CHROMIUM || execSync('command -v chromium').toString().trim();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                gestureForSound ? '--autoplay-policy=document-user-activation-required'
                                : '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { executablePath, headless: true, args };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A look into a page through the DevTools protocol, which (unlike page.evaluate) gives the page
// no user activation.
export async function lookInto(page) {
  const cdp = await page.context().newCDPSession(page);
  const look = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  };
  return {
    cdp,
    look,
    // Resolves once the data is in and the game runs; rejects after `timeoutMs`.
    async loaded(timeoutMs) {
      const until = Date.now() + timeoutMs;
      while (!(await look("document.getElementById('loading').classList.contains('gone')"))) {
        if (Date.now() > until) throw new Error('the page did not load in time');
        await sleep(200);
      }
    },
    // What the game answers between two frames: { ui: {screen, widgets}, phase, player? }.
    async probe() {
      return JSON.parse(await look(
        'new Promise((resolve) => { Module.sinkholeAnswer = resolve; Module.sinkholeAsked = true; })'));
    },
  };
}

// The middle of the widget at `widgetPath` in the page's CSS pixels, or null when it is not
// on screen.
export function widgetCentre(state, widgetPath, cssWidth) {
  const w = state.ui.widgets.find((x) => x.path === widgetPath);
  if (!w) return null;
  const scale = cssWidth / state.ui.screen[0];
  return { x: (w.rect[0] + w.rect[2] / 2) * scale, y: (w.rect[1] + w.rect[3] / 2) * scale };
}
