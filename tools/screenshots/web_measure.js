// The browser game's geometry at four screens, as the browser test checks it, in figures:
//   node tools/screenshots/web_measure.js build/web/site
// bands above and below the scene, the smallest letter key, the keyboard's width and its gap to
// the bottom, the smallest hit area of the other controls, the smallest tile (CSS pixels).
'use strict';
const fs = require('fs'), http = require('http'), path = require('path');
const { chromium } = require(path.join(__dirname, '..', '..', 'tests', 'web', 'node_modules', 'playwright-core'));
const site = path.resolve(process.argv[2]);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8', '.webmanifest': 'application/manifest+json' };
const server = http.createServer((req, res) => { const u = new URL(req.url, 'http://h'); let f = path.join(site, decodeURIComponent(u.pathname)); if (f.endsWith('/')) f += 'index.html';
  fs.readFile(f, (e, b) => { if (e) { res.writeHead(404); res.end(); return; } res.writeHead(200, {'Content-Type': TYPES[path.extname(f)] || 'application/octet-stream'}); res.end(b); }); });
(async () => {
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  for (const [w, h] of [[390, 844], [320, 568], [844, 390], [820, 1180]]) {
    const ctx = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'fr-FR' });
    await ctx.addInitScript(() => { if (!localStorage.getItem('kestrum-settings')) localStorage.setItem('kestrum-settings', JSON.stringify({'kestrum-settings': 1, values: {FirstOpen: 1}})); });
    const page = await ctx.newPage();
    await page.goto(base + '?tick=5&offline=no');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, {timeout: 30000});
    await page.waitForTimeout(500);
    const m = await page.evaluate(() => {
      const r = (el) => el.getBoundingClientRect();
      const st = r(document.getElementById('stage'));
      const keys = [...document.querySelectorAll('#stage .role-key')].map(r);
      const letters = [...document.querySelectorAll('#stage .role-key')].filter((k) => /^[A-Z]/.test(k.getAttribute('aria-label')) && k.getAttribute('aria-label').length === 1 || /^[A-Z],/.test(k.getAttribute('aria-label'))).map(r);
      const others = [...document.querySelectorAll('#stage button.obj')].filter((b) => !b.classList.contains('role-key') && b.getClientRects().length).map((b) => {
        const rr = r(b); const [hw, hh] = (b.dataset.hit || '').split(',').map(Number); const w = parseFloat(b.style.width), h = parseFloat(b.style.height);
        return { n: b.dataset.name, w: rr.width * (hw ? hw / w : 1), h: rr.height * (hh ? hh / h : 1) }; });
      const minOther = others.reduce((a, b) => Math.min(a, b.w, b.h), 1e9);
      return { band: [st.top, innerHeight - st.bottom], keyH: Math.min(...letters.map((k) => k.height)), keyW: Math.min(...letters.map((k) => k.width)),
               gap: innerHeight - Math.max(...keys.map((k) => k.bottom)), span: Math.max(...keys.map((k) => k.right)) - Math.min(...keys.map((k) => k.left)), minOther,
               tile: Math.min(...[...document.querySelectorAll('#stage .role-tile')].map((t) => r(t).width)) };
    });
    console.log(`${w}x${h}: bands ${m.band.map((v) => v.toFixed(1)).join('/')} px; letter keys >= ${m.keyW.toFixed(1)}x${m.keyH.toFixed(1)}; keyboard ${m.span.toFixed(0)} px wide, ends ${m.gap.toFixed(1)} px above the bottom; smallest other control hit ${m.minOther.toFixed(1)} px; tiles ${m.tile.toFixed(1)} px`);
    await ctx.close();
  }
  await browser.close(); server.close();
})().catch(e => { console.error(e); process.exit(1); });
