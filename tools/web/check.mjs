// Plays the browser build as a phone would, in Debian's chromium driven by puppeteer-core:
//   node tools/web/check.mjs http://127.0.0.1:PORT/
// The main screen comes up, a touch drag shoots, the built-in player wins levels and a reload of
// the same browser profile goes on from the stored progress, a second tab is turned away, sound
// starts after the first touch, a browser without storage still plays, a bad URL option is said,
// and no page error shows. Prints the figures it saw, then one
// "N passed, N failed" line; exits non-zero when a check fails.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const base = process.argv[2] || 'http://127.0.0.1:8080/';
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const VIEWPORT = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// Notices that are no fault of the game's: the browser's own deprecation notice for the audio
// node SDL plays through, and the crash reporter's test report, which every start-up sends.
const EXPECTED_WARNINGS = [/ScriptProcessorNode is deprecated/, /CRASH: test: Test exception please ignore!/];

let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
  // Chromium refuses to start as root inside its sandbox; people playing are never root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, args, defaultViewport: VIEWPORT });
}

// A page whose console lines, page errors and the moment the main screen answered are kept.
async function open(browser, query) {
  const page = await browser.newPage();
  const seen = { lines: [], problems: [], interactiveMs: null };
  page.on('console', (m) => {
    const text = m.text();
    seen.lines.push(text);
    const type = m.type();
    if ((type === 'error' || type === 'warn' || type === 'warning') && !EXPECTED_WARNINGS.some((w) => w.test(text)))
      seen.problems.push(`${type}: ${text}`);
  });
  page.on('pageerror', (e) => seen.problems.push(`page error: ${e}`));
  // The time since navigation when the game said its main screen takes presses.
  await page.evaluateOnNewDocument(() => {
    const log = console.log.bind(console);
    console.log = (...a) => {
      if (String(a[0]).includes('BOOT: main screen interactive')) window.mainScreenAt = performance.now();
      log(...a);
    };
  });
  await page.goto(base + query);
  return { page, seen };
}

async function waitFor(predicate, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const v = await predicate();
    if (v) return v;
    await sleep(200);
  }
  return null;
}

const autoplayLine = (seen) => {
  const line = seen.lines.find((l) => l.includes('AUTOPLAY: done: '));
  return line ? JSON.parse(line.slice(line.indexOf('{'))) : null;
};
const readData = (page, name) =>
  page.evaluate((n) => { try { return Module.FS.readFile('/data/' + n, { encoding: 'utf8' }); } catch (e) { return ''; } }, name);

const profiles = [];
function profile() {
  const p = mkdtempSync(join(tmpdir(), 'ricochet-web-profile-'));
  profiles.push(p);
  return p;
}

try {
  // A person at a phone: the main screen, a shot by touch, the sound, and a second tab.
  {
    const browser = await launch(profile());
    const { page, seen } = await open(browser, '');
    const up = await waitFor(() => page.evaluate(() => window.mainScreenAt || 0), 30000);
    check('main screen comes up', !!up, up ? '' : 'no "main screen interactive" line in 30 s');
    if (up) console.log(`figure: main screen interactive ${Math.round(up)} ms after navigation (540x960)`);
    const fps = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const tick = () => (performance.now() - start < 3000 ? (frames++, requestAnimationFrame(tick)) : resolve(frames / 3));
      requestAnimationFrame(tick);
    }));
    console.log(`figure: ${fps.toFixed(1)} frames per second on the main screen`);

    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const before = await page.screenshot({ encoding: 'base64' });
    const events = () => readData(page, 'analytics.jsonl').then((t) => (t.match(/"event": "(Strike|NormalWin|Lose)"/g) || []).length);
    const eventsBefore = await events();
    // Hold on the arena below the ball and pull down: the ball goes up the arena, at the skittles.
    let shotLogged = false, changed = false;
    for (let attempt = 0; attempt < 2 && !shotLogged; attempt++) {
      await page.touchscreen.touchStart(270, 660);
      for (let i = 1; i <= 10; i++) {
        await page.touchscreen.touchMove(270 + 2 * i, 660 + 16 * i);
        await sleep(30);
      }
      await page.touchscreen.touchEnd();
      shotLogged = !!(await waitFor(async () => (await events()) > eventsBefore, 9000));
      const after = await page.screenshot({ encoding: 'base64' });
      changed = changed || after !== before;
    }
    check('a touch drag shoots', shotLogged && changed,
          `picture ${changed ? 'changed' : 'unchanged'}, ${shotLogged ? 'the shot is in' : 'no shot in'} the analytics log`);
    const audio = await waitFor(async () => ((await audioState()) === 'running' ? 'running' : null), 3000);
    check('sound runs after the first touch', !!audio, `audio context ${await audioState()}`);

    const second = await browser.newPage();
    await second.goto(base);
    const refused = await waitFor(() => second.evaluate(() => /already open/.test(document.getElementById('message').textContent)), 10000);
    const wrote = await second.evaluate(() => { try { return Module.FS.readdir('/data').length > 2; } catch (e) { return false; } });
    check('a second tab of the same profile is turned away and writes nothing', !!refused && !wrote);
    await second.close();
    // A return visit finds the painted sprites and sounds kept from the first.
    await sleep(1000);
    await page.reload();
    const again = await waitFor(() => page.evaluate(() => window.mainScreenAt || 0), 30000);
    check('the main screen comes up again on a return visit', !!again);
    if (again) console.log(`figure: main screen interactive ${Math.round(again)} ms after navigation on a return visit`);
    check('no page error or warning while playing', seen.problems.length === 0, seen.problems.slice(0, 5).join(' | '));
    await browser.close();
  }

  // The built-in player in the page, then a reload of the same profile.
  {
    const dir = profile();
    let browser = await launch(dir);
    let { page, seen } = await open(browser, '?autoplay=3&seed=1');
    const t0 = Date.now();
    const first = await waitFor(() => autoplayLine(seen), 240000);
    check('?autoplay=3&seed=1 wins levels', !!first && first.levels_won >= 2, first ? JSON.stringify(first) : 'no AUTOPLAY: done line in 240 s');
    if (first) console.log(`figure: autoplay of 3 levels took ${((Date.now() - t0) / 1000).toFixed(1)} s (${first.frames} frames)`);
    const problems = seen.problems;
    await sleep(1000);  // the last save reaches IndexedDB within a second
    await page.close({ runBeforeUnload: true });
    await browser.close();

    browser = await launch(dir);
    ({ page, seen } = await open(browser, '?autoplay=1&seed=1'));
    const next = await waitFor(() => autoplayLine(seen), 240000);
    const kept = !!first && !!next && next.start_level === first.levels_won && next.start_money === first.money;
    check('a reload goes on from the stored level and money', kept,
          next ? `start_level ${next.start_level}, start_money ${next.start_money}` : 'no AUTOPLAY: done line in 240 s');
    problems.push(...seen.problems);
    check('no page error or warning in the autoplay runs', problems.length === 0, problems.slice(0, 5).join(' | '));
    await browser.close();
  }

  // A browser that keeps no data for the page (some private modes): the game plays all the same,
  // with one notice. And a bad option in the URL is said on the page, as on a command line.
  {
    const browser = await launch(profile());
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    const problems = [];
    page.on('console', (m) => {
      if (['error', 'warn', 'warning'].includes(m.type()) && !EXPECTED_WARNINGS.some((w) => w.test(m.text())))
        problems.push(m.text());
    });
    await page.goto(base + '?language=ru');
    const plays = await waitFor(() => page.evaluate(() => {
      const n = document.getElementById('notice');
      return !n.classList.contains('gone') && /will not be kept/.test(n.textContent) && typeof Module.FS !== 'undefined' &&
             Module.FS.readdir('/data').includes('prefs.sqlite3');
    }), 30000);
    check('without storage the game plays, with one notice', !!plays && problems.length === 0, problems.slice(0, 3).join(' | '));
    await page.goto(base + '?seed=-1');
    const said = await waitFor(() => page.evaluate(() => /--seed/.test(document.getElementById('message').textContent)), 30000);
    check('a bad option in the URL is said on the page', !!said);
    await browser.close();
  }
} catch (e) {
  check('the browser session ran to its end', false, String(e && e.stack ? e.stack : e));
} finally {
  for (const p of profiles) rmSync(p, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
