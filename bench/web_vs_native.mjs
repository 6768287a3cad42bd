// Frames a second in the middle of a match, in the browser against the native window on the same
// machine, one after the other in one run: both play the same autopilot match (mode, seed,
// starting size, window size), and the frames each shows between two moments after the match
// began (its "RpcGameStart2" log line), over the time between them, are its frame rate. The
// native window opens on a private X server (Xvfb) and its frames are counted by
// bench/swap_counter.c; the page's are its animation frames in headless Chromium (on its
// software WebGL 2), which the browser holds to 60 a second at most. Both draw on the processor.
// Usage (from the source tree, after cmake --build --preset release and scripts/web --build-only):
//   NODE_PATH=build/web-deps/node/node_modules node bench/web_vs_native.mjs \
//     [--seed 3] [--start-size 10] [--window 720x1280] [--mode Timer] [--skip 8] [--span 10]
//     [--native build/release/sinkhole] [--page build/web]
import { execFileSync, spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, launchOptions, lookInto, serve, sleep } from '../web/test/browser.mjs';

const option = (name, fallback) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const seed = option('seed', '3');
const startSize = option('start-size', '10');
const windowSize = option('window', '720x1280');
const mode = option('mode', 'Timer');
// Seconds after the match began: the countdown is over by `skip`.
const skip = Number(option('skip', '8'));
const span = Number(option('span', '10'));
const native = option('native', 'build/release/sinkhole');
const pageDir = option('page', 'build/web');
const [width, height] = windowSize.split('x').map(Number);
const began = 'RpcGameStart2';

// Waits for `started`, then counts the frames `frames()` gains over [skip, skip + span] seconds.
async function frameRate(started, frames) {
  await started;
  await sleep(skip * 1000);
  const t0 = performance.now();
  const n0 = await frames();
  await sleep(span * 1000);
  const n1 = await frames();
  return (n1 - n0) / ((performance.now() - t0) / 1000);
}

const within = (promise, seconds, what) => Promise.race([promise, sleep(seconds * 1000).then(() => {
  throw new Error(`${what} within ${seconds} s`);
})]);

// A private X server on a free display; resolves to its process and display number.
function startX() {
  return new Promise((resolve, reject) => {
    const x = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', `${width + 64}x${height + 64}x24`, '-nolisten', 'tcp'],
                    { stdio: ['ignore', 'pipe', 'ignore'] });
    x.on('error', reject);
    x.stdout.once('data', (d) => resolve({ x, display: d.toString().trim() }));
  });
}

async function nativeRate() {
  const dir = await mkdtemp(path.join(os.tmpdir(), 'sinkhole-bench-'));
  const counter = path.join(dir, 'swap_counter.so');
  execFileSync('cc', ['-shared', '-fPIC', '-O2', '-o', counter,
                      fileURLToPath(new URL('swap_counter.c', import.meta.url)), '-ldl']);
  const { x, display } = await startX();
  const game = spawn(native, ['--mode', mode, '--seed', seed, '--autopilot', '--start-size', startSize,
                              '--window', windowSize, '--data-dir', path.join(dir, 'data')], {
    env: { ...process.env, DISPLAY: `:${display}`, SDL_AUDIODRIVER: 'dummy', LD_PRELOAD: counter, SWAP_COUNTER_FD: '3' },
    stdio: ['ignore', 'pipe', 'ignore', 'pipe'] });
  let frames = 0;
  game.stdio[3].on('data', (d) => { frames += d.length; });
  // The line may come in two pieces.
  let tail = '';
  const started = new Promise((resolve) => game.stdout.on('data', (d) => {
    tail = (tail + d.toString()).slice(-2 * began.length);
    if (tail.includes(began)) resolve();
  }));
  try {
    return await frameRate(within(started, 120, 'native: the match did not begin'), async () => frames);
  } finally {
    game.kill();
    x.kill();
    await rm(dir, { recursive: true, force: true });
  }
}

// Counts the page's animation frames (the game steps one frame in each).
function countFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.sinkholeFrames = 0;
  window.requestAnimationFrame = (step) => request((t) => { window.sinkholeFrames++; step(t); });
}

async function pageRate() {
  const server = await serve(pageDir);
  const browser = await chromium.launch(launchOptions());
  try {
    const context = await browser.newContext({ viewport: { width, height } });
    await context.addInitScript(countFrames);
    const page = await context.newPage();
    const started = new Promise((resolve) => page.on('console', (m) => { if (m.text().includes(began)) resolve(); }));
    await page.goto(`http://127.0.0.1:${server.address().port}/?mode=${mode}&seed=${seed}&autopilot` +
                    `&start-size=${startSize}`);
    const view = await lookInto(page);
    return await frameRate(within(started, 300, 'browser: the match did not begin'), () => view.look('window.sinkholeFrames'));
  } finally {
    await browser.close();
    server.close();
  }
}

const nativeFps = await nativeRate();
const pageFps = await pageRate();
console.log(`${mode} seed ${seed}, start size ${startSize}, ${windowSize}, frames ${skip}-${skip + span} s after the match began:`);
console.log(`  native window  ${nativeFps.toFixed(1)} frames/s`);
console.log(`  browser page   ${pageFps.toFixed(1)} frames/s (${(100 * pageFps / nativeFps).toFixed(0)}% of native)`);
