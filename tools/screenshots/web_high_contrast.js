// docs/screenshot-phone-high-contrast.png: a finished grid in the high-contrast palette on a light
// system, in Debian's Chromium at 390 x 844: a row with letters elsewhere and absent, the winning
// row, and « Résultat », « Nouvelle grille » and « Partager » in the keyboard's place.
//
//   node tools/screenshots/web_high_contrast.js build/web/site OUTPUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { serve, launchChromium } = require('./site_server');

const site = path.resolve(process.argv[2] || 'build/web/site');
const out = path.resolve(process.argv[3] || 'docs');

// A guess of the hidden word's length and first letter, from the site's encoded list.
function guessOf(word) {
  const lines = fs.readFileSync(path.join(site, 'data', 'dicoProposer.txt'), 'latin1').split('\n').slice(1);
  let previous = '';
  for (const line of lines) {
    if (!line) continue;
    previous = previous.slice(0, Number(line[0])) + line.slice(1);
    if (previous.length === word.length && previous[0] === word[0] && previous !== word) return previous;
  }
  return null;
}

(async () => {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                               isMobile: true, hasTouch: true, locale: 'fr-FR', colorScheme: 'light' });
    await context.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify(
      { 'kestrum-settings': 1, values: { FirstOpen: 1, settingsTheme: 2, settingsPalette: 1 } })));
    const page = await context.newPage();
    await page.goto(base + '?tick=11');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
    const hidden = await page.evaluate(() => window.kestrumPage.dump().fields.word_oft_day);
    for (const word of [guessOf(hidden), hidden]) {
      for (const letter of word.slice(1)) await page.getByRole('button', { name: new RegExp(`^${letter}(, .+)?$`) }).tap();
      await page.getByRole('button', { name: 'Valider', exact: true }).tap();
      await page.waitForTimeout(400 * word.length + 600);
    }
    await page.locator('[data-name="win_canvas"]').tap();
    await page.waitForTimeout(3000);
    await page.screenshot({ path: path.join(out, 'screenshot-phone-high-contrast.png') });
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
