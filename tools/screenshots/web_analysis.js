// The browser's analysis of a game won on its fourth row, in Debian's Chromium in phone emulation:
// in the four palettes (dark and light, standard and high contrast) at 390 x 844, then in the dark
// one at 320 x 568 and 844 x 390.
//
//   node tools/screenshots/web_analysis.js build/web/site docs
'use strict';

const fs = require('fs');
const path = require('path');
const { serve, launchChromium } = require('./site_server');

const site = path.resolve(process.argv[2] || 'build/web/site');
const out = path.resolve(process.argv[3] || 'docs');
// settingsTheme (0 dark, 1 light) and settingsPalette (0 standard, 1 high contrast).
const SHOTS = [['dark', 0, 0, 390, 844], ['light', 1, 0, 390, 844], ['contrast-dark', 0, 1, 390, 844],
               ['contrast-light', 1, 1, 390, 844], ['dark', 0, 0, 320, 568], ['dark', 0, 0, 844, 390]];

(async () => {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  const guesses = fs.readFileSync(path.resolve(__dirname, '../../data/dicoProposer'), 'ascii').split('\n');
  try {
    for (const [name, theme, palette, width, height] of SHOTS) {
      const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2,
                                                 isMobile: true, hasTouch: true, locale: 'fr-FR' });
      await context.addInitScript(([t, p]) => {
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1,
          values: { FirstOpen: 1, settingsTheme: t, settingsPalette: p } }));
      }, [theme, palette]);
      const page = await context.newPage();
      await page.goto(base + '?tick=11');
      await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
      const word = (await page.evaluate(() => window.kestrumPage.dump())).fields.word_oft_day;
      const others = guesses.filter((w) => w.length === word.length && w[0] === word[0] && w !== word);
      for (const row of [others[0], others[Math.floor(others.length / 2)], others[others.length - 1], word]) {
        for (const letter of row.slice(1))
          await page.getByRole('button', { name: new RegExp(`^${letter}(, .+)?$`) }).tap();
        await page.getByRole('button', { name: 'Valider', exact: true }).tap();
        await page.waitForTimeout(3500);
      }
      await page.getByRole('button', { name: 'Analyse de la partie', exact: true }).tap();
      await page.getByRole('button', { name: 'Fermer', exact: true }).waitFor();
      await page.waitForTimeout(1500);
      const size = width === 390 ? '' : `-${width}x${height}`;
      await page.screenshot({ path: path.join(out, `screenshot-phone-analysis-${name}${size}.png`) });
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
