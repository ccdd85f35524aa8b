// The browser game's figures, in Debian's Chromium in phone emulation, beside a floor page that
// only fetches and splits the same word lists (bench/web/floor.html):
//
//   node bench/web/web_bench.js build/web/site [--runs N] [--no-network]
//
//   first-visit bytes   every file a first visit fetches, gzipped as a static host serves them
//   first-visit requests  how many files that is (and how many before the board painted)
//   three figures       from navigation, medians of N loads, against a floor page that is the
//                       first board as static markup and style, a key echo, and both whole lists
//                       fetched and split (bench/web/floor.html), marked alike: the board painted,
//                       the first key accepted (with the longest task before it, and after it
//                       until the whole guess list is in), a row can be checked. Rows: cold, a
//                       returning player (a fresh browser with only the store), one coming back
//                       to the browser of an earlier visit (its HTTP cache, the service worker's
//                       copy, V8's compiled module), each also under 4x CPU throttling, and
//                       throttled networks (3 loads each)
//   at rest             animation frames, game frames and timers over 10 s once the board is still
//
// Prints one table: figure, value, floor, ratio, target, result. A missed target is reported,
// never an error.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require(path.join(__dirname, '..', '..', 'tests', 'web', 'node_modules', 'playwright-core'));

const site = path.resolve(process.argv[2] || 'build/web/site');
const runsAt = process.argv.indexOf('--runs');
const RUNS = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 9;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                serviceWorkers: 'block' };
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
                '.txt': 'text/plain; charset=utf-8', '.webmanifest': 'application/manifest+json' };

// The site, gzipped as a static host serves it, and the floor page beside it. Sent 'no-store' for
// the cold loads; `cached`, as a static host sends files it may change (an ETag, revalidated at
// each use: 'no-cache'), for the player who comes back.
function serve(cached) {
  const cache = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://host');
    let file = url.pathname === '/floor.html' ? path.join(__dirname, 'floor.html') : path.join(site, decodeURIComponent(url.pathname));
    if (file.endsWith('/')) file = path.join(file, 'index.html');
    if (!cache.has(file)) {
      try {
        cache.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
      } catch (e) {
        res.writeHead(404);
        res.end();
        return;
      }
    }
    const body = cache.get(file);
    const tag = `"${crypto.createHash('sha1').update(body).digest('hex')}"`;
    if (cached && req.headers['if-none-match'] === tag) {
      res.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' });
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                         'Content-Encoding': 'gzip', 'Content-Length': body.length,
                         ...(cached ? { 'Cache-Control': 'no-cache', ETag: tag } : { 'Cache-Control': 'no-store' }) });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
};

// The three figures a player feels, marked alike by the game and its floor: the board painted (in
// the frame after it is in the page), the first key accepted (a key pressed from then on is drawn
// in the next frame), a row can be checked (the words it is checked against are in).
// The game's board is painted first as the shell index.html draws from the store, where there is
// one ('kestrum-shell-painted'), then as the game draws it ('drawn').
// The game goes on taking the rest of the guess list once it takes keys ('lists'): the longest
// task from the first key to then is reported too (a key pressed during it waits for it).
const GAME = { drawn: 'kestrum-board-painted', key: 'kestrum-first-key', row: 'kestrum-row', lists: 'kestrum-lists' };
const FLOOR = { painted: 'floor-board-painted', key: 'floor-first-key', row: 'floor-row' };

// Every long task of the page's thread (over 50 ms), heard from its first line on.
const watchLongTasks = () => {
  window.__longTasks = [];
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__longTasks.push({ at: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  } catch (e) { /* no long tasks in this browser */ }
};

// Navigates to `url` and gives the times of its marks, and the longest task that began before the
// first key was taken. The marks are awaited by one observer set up as the page commits: polling
// for them would run the driver's scripts on the page's thread in the middle of what is measured
// (10 ms of it, the first time, in the game's start-up).
async function marksAt(page, url, marks) {
  await page.goto(url, { waitUntil: 'commit' });
  return page.evaluate((m) => new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error(`no ${Object.values(m).join(', ')} marks in 60 s`)), 60000);
    const seen = {};
    const observer = new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        for (const [figure, name] of Object.entries(m)) if (entry.name === name) seen[figure] = entry.startTime;
      }
      if (Object.keys(m).every((figure) => figure in seen)) {
        observer.disconnect();
        // The long task observer hears a task once it ended: one frame later.
        requestAnimationFrame(() => setTimeout(() => {
          const before = (window.__longTasks || []).filter((t) => t.at < seen.key);
          const after = (window.__longTasks || []).filter((t) => t.at >= seen.key && t.at < (seen.lists ?? 0));
          const shell = performance.getEntriesByName('kestrum-shell-painted')[0];
          const painted = Math.min(seen.painted ?? Infinity, seen.drawn ?? Infinity, shell ? shell.startTime : Infinity);
          resolve({ ...seen, painted, longest: before.reduce((a, t) => Math.max(a, t.ms), 0),
                    longestAfter: after.reduce((a, t) => Math.max(a, t.ms), 0) });
        }, 0));
      }
    });
    observer.observe({ type: 'mark', buffered: true });
  }), marks);
}

// CPU throttling and a network, as Chromium's developer tools emulate them.
async function emulate(context, page, throttle, network) {
  if (throttle <= 1 && !network) return;
  const cdp = await context.newCDPSession(page);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
}

// The store of a returning player: the settings of a first visit, and the shell its board left
// (read once from a visit of the game, below).
let shellKept = null;

async function load(browser, url, marks, throttle, bytes, returning, network) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(watchLongTasks);
  if (returning) {
    await context.addInitScript((shell) => {
      localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
      if (shell) localStorage.setItem('kestrum-shell', shell);
    }, shellKept);
  }
  const page = await context.newPage();
  await emulate(context, page, throttle, network);
  if (bytes) {
    // Each response with the page's time it ended, to tell those before the first board.
    page.on('requestfinished', async (request) => {
      const response = await request.response();
      if (!response) return;
      const length = Number((await response.allHeaders())['content-length'] || 0);
      const at = await page.evaluate(() => performance.now()).catch(() => Infinity);
      bytes.set(request.url(), { length: length || (await response.body().catch(() => Buffer.alloc(0))).length, at });
    });
  }
  const figures = await marksAt(page, url, marks);
  // A first visit goes on to the whole guess list once the board is drawn.
  if (bytes) await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 60000 });
  if (returning && marks === GAME && !shellKept) shellKept = await page.evaluate(() => localStorage.getItem('kestrum-shell'));
  await context.close();
  return figures;
}

// A player who comes back: the browser of an earlier visit, as players have it. The first visit
// (a returning player's, the store seeded once, as above) goes as far as the game being played and
// its service worker ready, then the page rests: V8 writes its compiled module to the code cache
// once no new code was compiled for 2 s. The second visit is measured: its files from the service
// worker's copy (the floor's, revalidated in the HTTP cache), the module's code from V8's cache,
// the store and whatever else the page kept from the first.
async function comeBack(browser, url, marks, throttle) {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: 'allow' });
  await context.addInitScript(watchLongTasks);
  await context.addInitScript(() => {
    if (!localStorage.getItem('kestrum-settings'))
      localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
  });
  const page = await context.newPage();
  await marksAt(page, url, marks);
  if (marks === GAME) await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(2500);
  await emulate(context, page, throttle, null);
  const figures = await marksAt(page, url, marks);
  await context.close();
  return figures;
}

async function atRest(browser, base) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    const counts = { frames: 0, timers: 0, counting: false };
    window.__rest = counts;
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => { if (counts.counting) counts.frames++; return raf(f); };
    for (const name of ['setTimeout', 'setInterval']) {
      const original = window[name].bind(window);
      window[name] = (...args) => { if (counts.counting) counts.timers++; return original(...args); };
    }
  });
  const page = await context.newPage();
  // A returning player: the main screen, not the tutorial's animations.
  await page.goto(`${base}?tick=5`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'playing');
  await page.evaluate(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } })));
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.state === 'playing');
  await page.waitForTimeout(3000);  // the grid's entrance is over
  const before = await page.evaluate(() => { window.__rest.counting = true; return window.kestrumPage.frames; });
  await page.waitForTimeout(10000);
  const result = await page.evaluate((b) => ({ ...window.__rest, game: window.kestrumPage.frames - b }), before);
  await context.close();
  return result;
}

async function main() {
  const server = await serve(false);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: process.env.KESTRUM_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
  const rows = [];
  const row = (figure, value, floor, unit, target, pass) => rows.push({ figure, value, floor, unit, target, pass });

  const bytes = new Map();
  const first = await load(browser, `${base}?tick=5`, GAME, 1, bytes);
  const total = [...bytes.values()].reduce((a, b) => a + b.length, 0);
  const beforeBoard = [...bytes.values()].filter((b) => b.at <= first.painted).reduce((a, b) => a + b.length, 0);
  row('first-visit bytes (gzip)', total / 1024, null, 'KiB', '<= 1024 KiB', total <= 1024 * 1024);
  row('  of which before the board painted', beforeBoard / 1024, null, 'KiB', 'report', true);
  row('first-visit requests', bytes.size, null, '', 'report', true);
  row('  of which before the board painted', [...bytes.values()].filter((b) => b.at <= first.painted).length, null, '', 'report', true);

  // Each row of loads gives the three figures against the floor's, and the longest start-up task.
  const figures = (name, game, floor) => {
    const g = (f) => median(game.map((x) => x[f])), fl = (f) => median(floor.map((x) => x[f]));
    row(`${name}: board painted`, g('painted'), fl('painted'), 'ms', '<= 1.3x floor', g('painted') <= 1.3 * fl('painted'));
    row(`${name}:   the game's own board`, g('drawn'), fl('painted'), 'ms', 'report', true);
    row(`${name}: first key accepted`, g('key'), fl('key'), 'ms', '<= 1.5x floor', g('key') <= 1.5 * fl('key'));
    row(`${name}: a row can be checked`, g('row'), fl('row'), 'ms', 'report', true);
    row(`${name}: longest start-up task`, g('longest'), null, 'ms', '<= 50 ms', g('longest') <= 50);
    row(`${name}:   then, to the whole list`, g('longestAfter'), null, 'ms', 'report', true);
  };
  // A returning player's store, as a visit of the game leaves it (the shell of its first board).
  await load(browser, `${base}?tick=5`, GAME, 1, null, true);
  // A first visit opens the rules over the tutorial; a returning player's opens the main screen.
  for (const [throttle, returning] of [[1, false], [4, false], [1, true], [4, true]]) {
    const game = [], floor = [];
    for (let i = 0; i < RUNS; i++) {
      floor.push(await load(browser, `${base}floor.html`, FLOOR, throttle));
      game.push(await load(browser, `${base}?tick=5`, GAME, throttle, null, returning));
    }
    figures(`${returning ? 'returning' : 'cold'}${throttle > 1 ? `, CPU / ${throttle}` : ''}`, game, floor);
  }
  // The player who comes back to the browser of an earlier visit (a server of its own: files sent
  // to be cached, and another origin, so nothing of the cold loads' is there).
  const cachedServer = await serve(true);
  const cachedBase = `http://127.0.0.1:${cachedServer.address().port}/`;
  for (const throttle of [1, 4]) {
    const game = [], floor = [];
    for (let i = 0; i < RUNS; i++) {
      floor.push(await comeBack(browser, `${cachedBase}floor.html`, FLOOR, throttle));
      game.push(await comeBack(browser, `${cachedBase}?tick=5`, GAME, throttle));
    }
    figures(`coming back${throttle > 1 ? `, CPU / ${throttle}` : ''}`, game, floor);
  }
  cachedServer.close();

  // Cold loads on throttled networks (fewer of them: each takes seconds), CPU / 4 as a phone's.
  const NETWORKS = [
    ['4G-like', { latency: 85, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 }],
    ['slow network', { latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 }],
  ];
  if (!process.argv.includes('--no-network')) {
    for (const [name, network] of NETWORKS) {
      const game = [], floor = [];
      for (let i = 0; i < Math.min(RUNS, 3); i++) {
        floor.push(await load(browser, `${base}floor.html`, FLOOR, 4, null, true, network));
        game.push(await load(browser, `${base}?tick=5`, GAME, 4, null, true, network));
      }
      figures(`${name}, CPU / 4`, game, floor);
    }
  }

  const rest = await atRest(browser, base);
  row('at rest: animation frames in 10 s', rest.frames, null, '', '0', rest.frames === 0);
  row('at rest: game frames in 10 s', rest.game, null, '', '0', rest.game === 0);
  row('at rest: timers in 10 s', rest.timers, null, '', '0', rest.timers === 0);

  await browser.close();
  server.close();

  const fmt = (v) => (v === null ? '' : Number.isInteger(v) ? String(v) : v.toFixed(1));
  console.log(['figure'.padEnd(44), 'value'.padStart(10), 'floor'.padStart(10), 'ratio'.padStart(7), 'target'.padStart(16), 'result'].join(' '));
  for (const r of rows) {
    const ratio = r.floor ? (r.value / r.floor).toFixed(2) : '';
    console.log([r.figure.padEnd(44), `${fmt(r.value)} ${r.unit}`.padStart(10), r.floor === null ? ''.padStart(10) : `${fmt(r.floor)} ${r.unit}`.padStart(10),
                 ratio.padStart(7), r.target.padStart(16), r.pass ? 'met' : 'MISSED'].join(' '));
  }
  console.log(`runs: ${RUNS} cold loads each, medians; ${require('os').cpus().length} cores; Chromium in phone emulation (390x844, DSF 3)`);
}

main().catch((e) => {
  console.error(`web_bench: ${e && e.stack || e}`);
  process.exit(1);
});
