// Plays the page in headless Chromium (on its software WebGL 2) from a local server, in two
// runs of the browser on one user data folder.
// The first, on a desktop: for each window size an autopilot match to its end screen (the
// report well-formed, no GL error logged, the saved profile copied to IndexedDB; screenshots of
// the lobby, the match and the end screen). Then two tabs: the second says it is not saving and
// stores none of its saves, while the first still stores its own: the full screen from the
// settings, which the browser enters at the next click; leaving it the browser's way makes the
// setting a window again, for good.
// The second, the browser started again as a phone with a pad plugged in: the profile is the one
// the first tab stored last; the sound waits for the first tap, which on PLAY starts the match;
// the hole stays where it is untouched, and moves under a drag and under the pad's stick.
// Usage: node web/test/play.mjs PAGE_DIR SHOTS_DIR [WIDTHxHEIGHT ...]
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { chromium, launchOptions, lookInto, serve, sleep, widgetCentre } from './browser.mjs';

const [pageDir, shotsDir, ...sizes] = process.argv.slice(2);
const query = process.env.SINKHOLE_WEB_QUERY || 'mode=Timer&seed=3&autopilot';
const timeoutMs = Number(process.env.SINKHOLE_WEB_TIMEOUT || 900) * 1000;

// The stored preferences, in the folder the page keeps in IndexedDB.
const PROFILE = '/libsdl/Sinkhole/Sinkhole/prefs.json';
const READ_PROFILE = `(() => { try { return FS.readFile('${PROFILE}', { encoding: 'utf8' }); } catch { return null; } })()`;
// The members of a match's report, as the headless run writes it.
const REPORT_MEMBERS = ['end', 'holes', 'language', 'map', 'mode', 'player', 'profile', 'seed'];
const MENU = 'Canvas/MainMenu';
const SETTINGS = 'Canvas/Settings/SettingsPanel/Box';
const WINDOW_MODE = `${SETTINGS}/WindowMode/WindowModeButton`;

const problems = [];
const fail = (what) => problems.push(what);
let port = 0;
const address = (search = '') => `http://127.0.0.1:${port}/${search ? '?' + search : ''}`;

// Every page of a browser run: GL errors and page errors are failures.
function watch(context, tag) {
  const onPage = (page) => {
    page.on('console', (m) => {
      const text = m.text();
      if (/GL_INVALID|WebGL: |GL ERROR|INVALID_OPERATION|INVALID_ENUM|INVALID_VALUE/i.test(text)) fail(`${tag}: ${text}`);
      if (process.env.SINKHOLE_WEB_VERBOSE) console.log(`[${tag}] ${text}`);
    });
    page.on('pageerror', (e) => fail(`${tag}: page error: ${e.message}`));
  };
  context.pages().forEach(onPage);
  context.on('page', onPage);
}

async function open(context, search, timeout = timeoutMs) {
  const page = await context.newPage();
  await page.goto(address(search));
  const view = await lookInto(page);
  await view.loaded(timeout);
  return { page, view };
}

// Clicks (or taps) the middle of a widget; false when it is not on screen.
async function press(page, view, widgetPath, touch = false) {
  const at = widgetCentre(await view.probe(), widgetPath, page.viewportSize().width);
  if (!at) return false;
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
  await sleep(400);
  return true;
}

async function until(view, expression, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await view.look(expression)) return true;
    await sleep(200);
  }
  return false;
}

// An autopilot match in a tab of its own; the profile it saved, as stored.
async function autopilotMatch(context, width, height) {
  const tag = `${width}x${height}`;
  const page = await context.newPage();
  await page.setViewportSize({ width, height });
  let report = null;
  page.on('console', (m) => {
    const text = m.text();
    if (!text.startsWith('sinkhole report: ')) return;
    try { report = JSON.parse(text.slice('sinkhole report: '.length)); }
    catch (e) { fail(`${tag}: the report is not JSON: ${e.message}`); report = {}; }
  });
  const started = Date.now();
  await page.goto(address(query));
  const view = await lookInto(page);
  await view.loaded(timeoutMs);
  const loadedIn = (Date.now() - started) / 1000;
  // The lobby, after its animations and before the autopilot presses play (after 1.5 s of game
  // time, which never runs ahead of the page's clock).
  await sleep(1000);
  await page.screenshot({ path: path.join(shotsDir, `lobby-${tag}.png`) });
  const lobbyAt = Date.now();
  // Mid-match: the page's animation frames are the game's frames.
  await sleep(Number(process.env.SINKHOLE_WEB_MATCH_SHOT || 25) * 1000);
  const fps = await view.look(`new Promise((resolve) => {
    let n = 0; const t0 = performance.now();
    function tick() { n++; if (performance.now() - t0 < 3000) requestAnimationFrame(tick); else resolve(n / ((performance.now() - t0) / 1000)); }
    requestAnimationFrame(tick);
  })`);
  await page.screenshot({ path: path.join(shotsDir, `match-${tag}.png`) });
  const deadline = started + timeoutMs;
  while (!report && Date.now() < deadline) await sleep(500);
  const matchSeconds = (Date.now() - lobbyAt) / 1000;
  let saved = null;
  if (!report) fail(`${tag}: no report within the time allowed`);
  else {
    for (const k of REPORT_MEMBERS) if (!(k in report)) fail(`${tag}: the report has no "${k}"`);
    if (!report.end || report.end.ended !== true || report.end.screen !== true)
      fail(`${tag}: the report does not say the match ended at its end screen`);
    if (report.mode !== 'Timer' && query.includes('mode=Timer')) fail(`${tag}: the report's mode is ${report.mode}`);
    await sleep(1500);
    await page.screenshot({ path: path.join(shotsDir, `end-${tag}.png`) });
    // The end screen has saved the match's awards; they are copied to IndexedDB.
    if (!(await until(view, 'window.sinkholeStored > 0 && !window.sinkholeStoring()', 30000)))
      fail(`${tag}: the saved profile was not copied to IndexedDB`);
    saved = await view.look(READ_PROFILE);
    if (saved === null) fail(`${tag}: the match saved no profile`);
  }
  await page.close();
  console.log(`web test ${tag}: loaded in ${loadedIn.toFixed(1)} s, ${fps.toFixed(1)} frames/s mid-match, ` +
              `report after ${matchSeconds.toFixed(1)} s` + (report ? `, report members: ${Object.keys(report).join(' ')}` : ''));
  return saved;
}

// Two tabs on one profile, and the full screen from the first one's settings. Returns the
// profile the first tab stored last.
async function twoTabs(context, saved) {
  const first = await open(context, '');
  const read = await first.view.look(READ_PROFILE);
  if (saved !== null && read !== saved) fail('tabs: the saved profile is not the same in a new tab');
  const second = await open(context, '');
  const keeps = [await first.view.look('window.sinkholeKeepsProfile'), await second.view.look('window.sinkholeKeepsProfile'),
                 await second.view.look("getComputedStyle(document.getElementById('notice')).display")];
  if (keeps[0] !== true || keeps[1] !== false || keeps[2] === 'none')
    fail(`tabs: the first keeps the profile ${keeps[0]}, the second ${keeps[1]} (its notice: ${keeps[2]})`);
  await second.page.screenshot({ path: path.join(shotsDir, 'second-tab.png') });
  // The second tab's own save (a louder sound) stays in that tab.
  if (!(await press(second.page, second.view, `${MENU}/SettingsButton`)) ||
      !(await press(second.page, second.view, `${SETTINGS}/Sound/Volume/VolumeUp`)))
    fail('tabs: the second tab has no settings button or volume button');
  const secondStores = await second.view.look('[window.sinkholeNotStored || 0, window.sinkholeStored || 0]');
  if (secondStores[0] < 1 || secondStores[1] !== 0)
    fail(`tabs: the second tab saved ${secondStores[0]} times unstored and stored ${secondStores[1]} times`);

  // The first one still stores its saves: its window mode, from the settings.
  const { page, view } = first;
  // The browser gives the full screen only to the tab in front.
  await page.bringToFront();
  const storedBefore = await view.look('window.sinkholeStored || 0');
  if (!(await press(page, view, `${MENU}/SettingsButton`))) fail('full screen: the lobby has no settings button');
  const windowed = (await view.probe()).ui.widgets.find((w) => w.path === `${WINDOW_MODE}/WindowModeValue`)?.text;
  if (!(await press(page, view, WINDOW_MODE))) fail('full screen: the settings have no window mode button');
  if (!(await until(view, `window.sinkholeStored > ${storedBefore} && !window.sinkholeStoring()`, 10000)))
    fail('tabs: the first tab did not store its save while the second was open');
  // The browser grants the full screen only within an input's handler: the next click.
  await press(page, view, `${SETTINGS}/SettingsTitle`);
  const full = await until(view, "document.fullscreenElement?.id === 'canvas'", 5000);
  if (!full) fail('full screen: the settings did not bring the canvas to the full screen');
  // Left the browser's way (Escape): the setting follows, and the next click does not go back.
  if (full) await view.look('document.exitFullscreen()');
  await sleep(500);
  await press(page, view, `${SETTINGS}/SettingsTitle`);
  const after = { element: await view.look('document.fullscreenElement?.id ?? null'),
                  shown: (await view.probe()).ui.widgets.find((w) => w.path === `${WINDOW_MODE}/WindowModeValue`)?.text,
                  stored: JSON.parse(await view.look(READ_PROFILE) || '{}').FULLSCREEN };
  if (full && (after.element !== null || after.shown !== windowed || after.stored !== 0))
    fail(`full screen: left by the browser, the page is in ${after.element ?? 'no'} full screen, ` +
         `the setting shows ${after.shown} (the window's is ${windowed}), the stored one is ${after.stored}`);
  await page.screenshot({ path: path.join(shotsDir, 'settings-first-tab.png') });
  await until(view, '!window.sinkholeStoring()', 10000);
  const last = await view.look(READ_PROFILE);
  console.log(`web test tabs: the second tab kept ${secondStores[0]} save(s) to itself; the full screen ` +
              `${full ? 'was reached' : 'was not reached'} and left`);
  return last;
}

// A pad the page sees through navigator.getGamepads (the page has no other way to a pad).
function plugPad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                axes: [0, 0, 0, 0], buttons };
  window.testPad = pad;
  navigator.getGamepads = () => [pad];
}

async function phone(context, stored) {
  const { page, view } = await open(context, '');
  const tag = 'phone';
  const read = await view.look(READ_PROFILE);
  if (stored !== null && read !== stored) fail(`${tag}: the profile stored before the browser was closed is not there after it is started again`);
  const sound = () => view.look('Module.SDL2?.audioContext?.state ?? null');
  const before = await sound();
  if (!(await press(page, view, `${MENU}/PlayButton`, true))) fail(`${tag}: the lobby has no PLAY button`);
  const after = await sound();
  if (before !== 'suspended' || after !== 'running') fail(`${tag}: the sound was ${before} before the first tap and ${after} after it`);
  let playing = false;
  for (const end = Date.now() + 120000; !playing && Date.now() < end; await sleep(500))
    playing = (await view.probe()).phase === 'playing';
  if (!playing) { fail(`${tag}: the tap on PLAY did not start a match`); return; }
  const at = async () => (await view.probe()).player;
  const moved = (a, b) => ({ x: b.x - a.x, z: b.z - a.z });
  const untouched = await at();
  await sleep(1000);
  const rested = await at();
  const idle = moved(untouched, rested);
  // A drag to the right, held.
  const { width, height } = page.viewportSize();
  const touch = (type, x) => view.cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: height * 0.6, id: 1 }] });
  await touch('touchStart', width / 2);
  for (let i = 1; i <= 10; i++) { await touch('touchMove', width / 2 + 12 * i); await sleep(40); }
  await sleep(1500);
  const dragged = await at();
  await touch('touchEnd');
  await sleep(300);
  // The pad's left stick to the left, held.
  const padFrom = await at();
  await view.look('testPad.axes[0] = -1, testPad.timestamp++');
  await sleep(1500);
  const padTo = await at();
  await view.look('testPad.axes[0] = 0, testPad.timestamp++');
  const drag = moved(rested, dragged);
  const stick = moved(padFrom, padTo);
  console.log(`web test ${tag}: sound ${before} -> ${after}; the hole moved ${idle.x.toFixed(2)}, ${idle.z.toFixed(2)} untouched, ` +
              `${drag.x.toFixed(2)}, ${drag.z.toFixed(2)} under a drag to the right, ${stick.x.toFixed(2)}, ${stick.z.toFixed(2)} under the pad's stick to the left`);
  if (Math.hypot(idle.x, idle.z) > 0.01) fail(`${tag}: the hole moved untouched`);
  if (drag.x < 2) fail(`${tag}: the drag to the right did not move the hole to the right`);
  if (stick.x > -2) fail(`${tag}: the pad's stick to the left did not move the hole to the left`);
  await page.screenshot({ path: path.join(shotsDir, 'phone-match.png') });
}

const server = await serve(pageDir);
port = server.address().port;
await mkdir(shotsDir, { recursive: true });
const userData = await mkdtemp(path.join(os.tmpdir(), 'sinkhole-browser-'));
try {
  const desktop = await chromium.launchPersistentContext(userData, launchOptions());
  watch(desktop, 'desktop');
  let stored = null;
  try {
    let saved = null;
    for (const size of sizes.length ? sizes : ['1280x720']) {
      const [w, h] = size.split('x').map(Number);
      saved = await autopilotMatch(desktop, w, h);
    }
    stored = await twoTabs(desktop, saved);
  } finally {
    await desktop.close();
  }
  const handheld = await chromium.launchPersistentContext(userData, {
    ...launchOptions({ gestureForSound: true }),
    viewport: { width: 720, height: 1280 }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  watch(handheld, 'phone');
  try {
    await handheld.addInitScript(plugPad);
    await phone(handheld, stored);
  } finally {
    await handheld.close();
  }
} finally {
  server.close();
  await rm(userData, { recursive: true, force: true });
}
for (const p of problems) console.log(`web test: FAIL: ${p}`);
console.log(problems.length ? `web test: ${problems.length} failed` : 'web test: passed');
process.exit(problems.length ? 1 : 0);
