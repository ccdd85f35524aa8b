// The browser's end panel in the four palettes (dark and light, standard and high contrast), in
// Debian's Chromium in phone emulation at 390 x 844: a 6-letter game won on its second row, by taps.
//
//   node tools/screenshots/web_end_panel.js build/web/site docs
'use strict';

const fs = require('fs');
const path = require('path');
const { serve, launchChromium } = require('./site_server');

const site = path.resolve(process.argv[2] || 'build/web/site');
const out = path.resolve(process.argv[3] || 'docs');
// settingsTheme (0 dark, 1 light) and settingsPalette (0 standard, 1 high contrast).
const LOOKS = [['dark', 0, 0], ['light', 1, 0], ['contrast-dark', 0, 1], ['contrast-light', 1, 1]];

(async () => {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  const guesses = fs.readFileSync(path.resolve(__dirname, '../../data/dicoProposer'), 'ascii').split('\n');
  try {
    for (const [name, theme, palette] of LOOKS) {
      const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                                 isMobile: true, hasTouch: true, locale: 'fr-FR' });
      await context.addInitScript(([t, p]) => {
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1,
          values: { FirstOpen: 1, settingsTheme: t, settingsPalette: p, statsWin6: 6, statsLoose6: 2,
                    statsTotalWins: 9, statsTotalLoose: 3, statsTotalGames: 12 } }));
      }, [theme, palette]);
      const page = await context.newPage();
      await page.goto(base + '?tick=11');
      await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
      const word = (await page.evaluate(() => window.kestrumPage.dump())).fields.word_oft_day;
      const other = guesses.find((w) => w.length === word.length && w[0] === word[0] && w !== word);
      for (const row of [other, word]) {
        // A key is named by its letter, and once played by its state too (« U, absente »).
        for (const letter of row.slice(1))
          await page.getByRole('button', { name: new RegExp(`^${letter}(, .+)?$`) }).tap();
        await page.getByRole('button', { name: 'Valider', exact: true }).tap();
        await page.waitForTimeout(3500);
      }
      await page.screenshot({ path: path.join(out, `screenshot-phone-end-panel-${name}.png`) });
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
