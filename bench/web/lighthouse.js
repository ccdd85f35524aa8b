// Lighthouse's audit of the browser game (mobile, its default throttling), against Debian's
// Chromium, on the site served gzipped as a static host serves it (every file revalidated, as the
// README's cache policy says):
//
//   node bench/web/lighthouse.js build/web/site [--runs N] [--json DIR]
//
// Lighthouse is pinned in bench/web/package.json (npm ci there); CHROME_PATH names the browser
// (/usr/bin/chromium unless set). Prints each run's four scores (performance, accessibility, best
// practices, SEO), its metrics, and every audit that lost points; with --json, each run's report.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const site = path.resolve(process.argv[2] || 'build/web/site');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const RUNS = Number(option('--runs', 3));
const reports = option('--json', null);
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift',
                 'speed-index'];
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
                '.txt': 'text/plain; charset=utf-8', '.webmanifest': 'application/manifest+json' };

function serve() {
  const cache = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://host');
    let file = path.join(site, decodeURIComponent(url.pathname));
    if (!file.startsWith(site)) { res.writeHead(403); res.end(); return; }
    if (file.endsWith('/')) file = path.join(file, 'index.html');
    if (!cache.has(file)) {
      try {
        cache.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
      } catch (e) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found');
        return;
      }
    }
    const body = cache.get(file);
    const tag = `"${crypto.createHash('sha1').update(body).digest('hex')}"`;
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' });
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                         'Content-Encoding': 'gzip', 'Content-Length': body.length, 'Cache-Control': 'no-cache', ETag: tag });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`${site}: no built site (frontends/web/build_site.py)`);
  const { default: lighthouse } = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
                                               chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'] });
  if (reports) fs.mkdirSync(reports, { recursive: true });
  const scores = [];
  try {
    for (let run = 1; run <= RUNS; run++) {
      // Each run a first visit: Lighthouse clears the origin's storage and caches before it.
      const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES });
      const lhr = result.lhr;
      if (reports) fs.writeFileSync(path.join(reports, `lighthouse-${run}.json`), result.report);
      const score = CATEGORIES.map((c) => Math.round((lhr.categories[c].score ?? 0) * 100));
      scores.push(score);
      const metrics = METRICS.map((m) => `${m.replace(/-/g, ' ')} ${lhr.audits[m].displayValue}`).join(', ');
      console.log(`run ${run}: ${CATEGORIES.map((c, i) => `${c} ${score[i]}`).join(', ')}`);
      console.log(`       ${metrics}`);
      for (const c of CATEGORIES) {
        for (const ref of lhr.categories[c].auditRefs) {
          const audit = lhr.audits[ref.id];
          if (ref.weight > 0 && audit.score !== null && audit.score < 1)
            console.log(`       ${c}: ${audit.id} ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ''}: ${audit.title}`);
        }
      }
      if (lhr.runWarnings.length) console.log(`       warnings: ${lhr.runWarnings.join(' / ')}`);
    }
  } finally {
    await chrome.kill();
    server.close();
  }
  const all100 = scores.every((s) => s.every((v) => v === 100));
  console.log(`lighthouse ${lighthouseVersion()}: ${RUNS} runs, ${all100 ? 'every score 100' : 'not every score 100'}`);
}

function lighthouseVersion() {
  try {
    return require(path.join(__dirname, 'node_modules', 'lighthouse', 'package.json')).version;
  } catch (e) {
    return '?';
  }
}

main().catch((e) => {
  console.error(`lighthouse: ${e && e.stack || e}`);
  process.exit(1);
});
