// The browser game's geometry at four screens, as the browser test checks it, in figures:
//   node tools/screenshots/web_measure.js build/web/site
// bands above and below the scene, the smallest letter key, the keyboard's width and its gap to
// the bottom, the smallest hit area of the other controls, the smallest tile (CSS pixels). Then,
// on the main screen and with each panel open (the rules, the record, the settings), every press
// area under 44 x 44 CSS px (letter keys: under 44 high) and every text under 12 CSS px, by name.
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
    // The main screen, then each panel over it: the press areas and the texts too small to use.
    for (const [what, opener] of [['main screen', null], ['rules', 'help_btn'], ['record', 'stats_btn'], ['settings', 'settings_btn']]) {
      if (opener) {
        await page.locator(`[data-name="${opener}"]`).tap();
        await page.waitForTimeout(400);
      }
      const small = await page.evaluate(() => {
        const inOverlay = document.querySelector('#stage [role="dialog"]:not([inert])');
        const scope = inOverlay || document.getElementById('stage');
        const seen = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
        const onScreen = (b) => b.right > 0 && b.left < innerWidth && b.bottom > 0 && b.top < innerHeight;
        const areas = [...scope.querySelectorAll('button.obj, [role="radio"]')].filter(seen).map((el) => {
          const b = el.getBoundingClientRect();
          const [hw, hh] = (el.dataset.hit || '').split(',').map(Number);
          const w = parseFloat(el.style.width), h = parseFloat(el.style.height);
          const letter = el.classList.contains('role-key') && /^[A-Z](,|$)/.test(el.getAttribute('aria-label') || '');
          return { n: el.getAttribute('aria-label') || el.dataset.name, w: b.width * (hw ? hw / w : 1),
                   h: b.height * (hh ? hh / h : 1), letter, on: onScreen(b) };
        }).filter((a) => a.on && (a.h < 44 - 0.5 || (!a.letter && a.w < 44 - 0.5)));
        // A text's size as drawn: its font size times the scales of the transforms over it.
        const texts = [...scope.querySelectorAll('.obj')].filter((el) => seen(el) && el.textContent.trim() && el.offsetHeight > 0)
          .map((el) => ({ n: el.dataset.name, px: parseFloat(getComputedStyle(el).fontSize) * el.getBoundingClientRect().height / el.offsetHeight }))
          .filter((t) => t.px < 12 - 0.05);
        return { areas, texts };
      });
      const areas = small.areas.map((a) => `${a.n} ${a.w.toFixed(0)}x${a.h.toFixed(0)}`).join(', ') || 'none';
      const texts = small.texts.map((t) => `${t.n} ${t.px.toFixed(1)}`).join(', ') || 'none';
      console.log(`  ${what}: press areas under 44 px: ${areas}; texts under 12 px: ${texts}`);
      if (opener) {
        await page.keyboard.press('Escape');
        await page.waitForTimeout(400);
      }
    }
    await ctx.close();
  }
  await browser.close(); server.close();
})().catch(e => { console.error(e); process.exit(1); });
