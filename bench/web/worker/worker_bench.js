// The worker prototype against the shipped page, in Chromium's phone emulation:
//
//   node bench/web/worker/worker_bench.js build/web/site [--runs N]
//
// For a returning player (the store of a first visit, no shell), at full speed and CPU / 4: the
// game's board painted, the first key accepted, the longest task on the page's thread before it,
// and a key's echo (from the key pressed to its letter in a tile of the page) once the game is up.
// probe.html is the site's index.html with the game's scripts replaced by probe_page.js, whose game
// runs in probe_worker.js.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require(path.join(__dirname, '..', '..', '..', 'tests', 'web', 'node_modules', 'playwright-core'));

const site = path.resolve(process.argv[2] || 'build/web/site');
const runsAt = process.argv.indexOf('--runs');
const RUNS = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 7;
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.json': 'application/json' };

// The site's index.html with its own start (the game's script and module, the data's preloads)
// replaced by the prototype's page; the page's modules it draws with are preloaded as the site's
// are.
function probePage() {
  let page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const replace = (pattern, by, what) => {
    if (!pattern.test(page)) throw new Error(`probe.html: the site's index.html has no ${what} any more`);
    page = page.replace(pattern, by);
  };
  replace(/window\.kestrumFirstVisit\|\|window\.kestrumFetch\(\);/, '', 'start of the fetches');
  replace(/<script>\(function\(\)\{var t=function\(\)\{if\(!window\.kestrumBooting[\s\S]*?<\/script>/,
          ['page.js', 'render.js', 'services.js', 'shell.js'].map((m) => `<link rel="modulepreload" href="${m}">`).join('') +
          '<script type="module" src="probe_page.js"></script>', 'boot');
  return page;
}

const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
  let body;
  try {
    if (name === '/probe.html') body = Buffer.from(probePage());
    else if (name === '/probe_page.js' || name === '/probe_worker.js') body = fs.readFileSync(path.join(__dirname, name));
    else body = fs.readFileSync(path.join(site, name.endsWith('/') ? `${name}index.html` : name));
  } catch (e) {
    res.writeHead(404);
    res.end();
    return;
  }
  const gz = zlib.gzipSync(body, { level: 9 });
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] || (name.endsWith('/') ? TYPES['.html'] : 'text/plain'),
                       'Content-Encoding': 'gzip', 'Cache-Control': 'no-store' });
  res.end(gz);
});

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function load(browser, url, throttle) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                                             hasTouch: true, serviceWorkers: 'block' });
  await context.addInitScript(() => {
    localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
    window.__longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__longTasks.push({ at: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  });
  const page = await context.newPage();
  if (throttle > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => performance.getEntriesByName('kestrum-first-key').length > 0 &&
                                   performance.getEntriesByName('kestrum-board-painted').length > 0, null, { timeout: 60000 });
  await page.waitForTimeout(600);
  // A key's echo: from the key pressed to its letter in the page.
  const echo = await page.evaluate(() => new Promise((resolve) => {
    const stage = document.getElementById('stage');
    const at = performance.now();
    const seen = new MutationObserver(() => {
      if ([...stage.querySelectorAll('.role-tile')].some((t) => t.textContent === 'E' && t.dataset.name !== 'Button (0)')) {
        seen.disconnect();
        requestAnimationFrame(() => resolve(performance.now() - at));
      }
    });
    seen.observe(stage, { subtree: true, childList: true, characterData: true });
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'E', bubbles: true }));
  }));
  const figures = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name)[0].startTime;
    const key = at('kestrum-first-key');
    return { painted: at('kestrum-board-painted'), key,
             longest: Math.max(0, ...window.__longTasks.filter((t) => t.at < key).map((t) => t.ms)) };
  });
  await context.close();
  return { ...figures, echo };
}

(async () => {
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: process.env.KESTRUM_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
  console.log(['row'.padEnd(28), 'painted', 'first key', 'longest task', 'key echo'].map((s, i) => (i ? s.padStart(13) : s)).join(''));
  // The two pages alternated, load by load, so that what else the machine does falls on both.
  // (Chromium throttles the page's thread only: a worker runs at full speed under CPU / 4, so that
  // row shows the page's thread freed, not what a slow phone would give.)
  for (const throttle of [1, 4]) {
    const pages = [['page (shipped)', `${base}?tick=5`, []], ['worker prototype', `${base}probe.html`, []]];
    for (let i = 0; i < RUNS; i++) for (const [, url, runs] of pages) runs.push(await load(browser, url, throttle));
    for (const [name, , runs] of pages) {
      const m = (f) => `${median(runs.map((r) => r[f])).toFixed(1)} ms`.padStart(13);
      console.log(`${name}${throttle > 1 ? `, CPU / ${throttle}` : ''}`.padEnd(28) + ['painted', 'key', 'longest', 'echo'].map(m).join(''));
    }
  }
  await browser.close();
  server.close();
})().catch((e) => {
  console.error(`worker_bench: ${e && e.stack || e}`);
  process.exit(1);
});
