// Plays an autopilot match in headless Chromium (on its software WebGL 2) from a local
// server: waits for the lobby, then for the match's report in the console, checks the report
// and that the page logged no GL error, that the profile the match saved is there again after
// the page is loaded anew, that a second tab on it says it is not saving, and takes screenshots
// of the lobby, the match, the end screen and the second tab.
// Usage: node web/test/play.mjs PAGE_DIR SHOTS_DIR [WIDTHxHEIGHT ...]
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile, mkdir } from 'node:fs/promises';
import { execSync } from 'node:child_process';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PLAYWRIGHT_CORE || 'playwright-core');

const [pageDir, shotsDir, ...sizes] = process.argv.slice(2);
const query = process.env.SINKHOLE_WEB_QUERY || 'mode=Timer&seed=3&autopilot';
const timeoutMs = Number(process.env.SINKHOLE_WEB_TIMEOUT || 900) * 1000;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function serve(folder) {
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

// The stored preferences, in the folder the page keeps in IndexedDB.
const PROFILE = '/libsdl/Sinkhole/Sinkhole/prefs.json';
// The members of a match's report, as the headless run writes it.
const REPORT_MEMBERS = ['end', 'holes', 'language', 'map', 'mode', 'player', 'profile', 'seed'];

async function play(browser, port, width, height) {
  const tag = `${width}x${height}`;
  // A context of its own: a profile of its own, shared by its tabs.
  const context = await browser.newContext({ viewport: { width, height } });
  const page = await context.newPage();
  const problems = [];
  let report = null;
  let lobbyAt = 0;
  page.on('console', (m) => {
    const text = m.text();
    if (/GL_INVALID|WebGL: |GL ERROR|INVALID_OPERATION|INVALID_ENUM|INVALID_VALUE/i.test(text)) problems.push(text);
    if (text.startsWith('sinkhole report: ')) {
      try { report = JSON.parse(text.slice('sinkhole report: '.length)); }
      catch (e) { problems.push('the report is not JSON: ' + e.message); report = {}; }
    }
    if (process.env.SINKHOLE_WEB_VERBOSE) console.log(`[${tag}] ${text}`);
  });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${port}/?${query}`);
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
                             null, { timeout: timeoutMs });
  const loadedIn = (Date.now() - started) / 1000;
  // The lobby, after its animations.
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(shotsDir, `lobby-${tag}.png`) });
  lobbyAt = Date.now();
  // Mid-match: the frame counter of the page measures the browser's frame rate.
  await page.waitForTimeout(Number(process.env.SINKHOLE_WEB_MATCH_SHOT || 25) * 1000);
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let n = 0; const t0 = performance.now();
    function tick() { n++; if (performance.now() - t0 < 3000) requestAnimationFrame(tick); else resolve(n / ((performance.now() - t0) / 1000)); }
    requestAnimationFrame(tick);
  }));
  await page.screenshot({ path: path.join(shotsDir, `match-${tag}.png`) });
  const deadline = started + timeoutMs;
  while (!report && Date.now() < deadline && problems.length === 0) await page.waitForTimeout(500);
  const matchSeconds = (Date.now() - lobbyAt) / 1000;
  if (report) {
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(shotsDir, `end-${tag}.png`) });
    // The end screen has saved the match's awards; the copy in IndexedDB is read back by a new
    // load of the page.
    const copied = await page.waitForFunction(
      () => window.sinkholeStored > 0 && !window.sinkholeStoring(), null, { timeout: 30000 })
      .then(() => true, () => false);
    if (!copied) problems.push('the saved profile was not copied to IndexedDB');
    const stored = (file) => { try { return FS.readFile(file, { encoding: 'utf8' }); } catch { return null; } };
    const saved = await page.evaluate(stored, PROFILE);
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
                               null, { timeout: timeoutMs });
    const read = await page.evaluate(stored, PROFILE);
    if (saved === null) problems.push('the match saved no profile');
    else if (read !== saved) problems.push('the saved profile is not the same after the page is loaded anew');
    // A second tab on the same profile plays on a copy and says so; the first one keeps it.
    const second = await context.newPage();
    await second.goto(`http://127.0.0.1:${port}/`);
    await second.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
                                 null, { timeout: timeoutMs });
    const tabs = [await page.evaluate(() => window.sinkholeKeepsProfile),
                  await second.evaluate(() => window.sinkholeKeepsProfile),
                  await second.evaluate(() => getComputedStyle(document.getElementById('notice')).display)];
    if (tabs[0] !== true || tabs[1] !== false || tabs[2] === 'none')
      problems.push(`two tabs: the first keeps the profile ${tabs[0]}, the second ${tabs[1]} (its notice: ${tabs[2]})`);
    await second.screenshot({ path: path.join(shotsDir, `second-tab-${tag}.png`) });
    await second.close();
  }
  await context.close();
  if (!report && problems.length === 0) problems.push('no report within the time allowed');
  else {
    for (const k of REPORT_MEMBERS) if (!(k in report)) problems.push(`the report has no "${k}"`);
    if (!report.end || report.end.ended !== true || report.end.screen !== true)
      problems.push('the report does not say the match ended at its end screen');
    if (report.mode !== 'Timer' && query.includes('mode=Timer')) problems.push(`the report's mode is ${report.mode}`);
  }
  return { tag, loadedIn, fps, matchSeconds, problems, report };
}

const server = await serve(pageDir);
await mkdir(shotsDir, { recursive: true });
const executablePath = process.env.CHROMIUM || execSync('command -v chromium').toString().trim();
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
              '--autoplay-policy=no-user-gesture-required'];
// Chromium's sandbox refuses to start as root.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, headless: true, args });
let failed = 0;
try {
  for (const size of sizes.length ? sizes : ['1280x720']) {
    const [w, h] = size.split('x').map(Number);
    const r = await play(browser, server.address().port, w, h);
    console.log(`web test ${r.tag}: loaded in ${r.loadedIn.toFixed(1)} s, ${r.fps.toFixed(1)} frames/s mid-match, ` +
                `report after ${r.matchSeconds.toFixed(1)} s` + (r.report ? `, report members: ${Object.keys(r.report).join(' ')}` : ''));
    for (const p of r.problems) console.log(`web test ${r.tag}: FAIL: ${p}`);
    if (r.problems.length) failed++;
  }
} finally {
  await browser.close();
  server.close();
}
console.log(failed ? `web test: ${failed} failed` : 'web test: passed');
process.exit(failed ? 1 : 0);
