// The browser's « Jours passés » in Debian's Chromium in phone emulation at 390 x 844, 320 x 568
// and 844 x 390 (past-days-WxH.png): the list opened from the record, then, after the day before
// yesterday was won from it, the list again with that day marked (past-days-won-WxH.png). Prints
// the list as a screen reader has it (the accessibility tree of the panel) for each size.
//
//   node tools/screenshots/web_past_days.js build/web/site OUTPUT_DIR
'use strict';

const path = require('path');
const { serve, launchChromium } = require('./site_server');

const site = path.resolve(process.argv[2] || 'build/web/site');
const out = path.resolve(process.argv[3] || 'docs');
const SIZES = [[390, 844], [320, 568], [844, 390]];

(async () => {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    for (const [width, height] of SIZES) {
      const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2,
                                                 isMobile: true, hasTouch: true, locale: 'fr-FR' });
      await context.addInitScript(() => {
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
      });
      const page = await context.newPage();
      await page.goto(base + '?tick=11');
      await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
      const openList = async () => {
        await page.getByRole('button', { name: 'Statistiques', exact: true }).tap();
        await page.getByRole('button', { name: 'Jours passés', exact: true }).tap();
        await page.waitForTimeout(600);
      };
      await openList();
      await page.screenshot({ path: path.join(out, `past-days-${width}x${height}.png`) });
      console.log(`${width}x${height}:\n${await page.getByRole('dialog').ariaSnapshot()}`);
      const row = page.getByRole('button', { name: /^n°\s\d+ — / }).nth(1);
      await row.tap();
      await page.waitForTimeout(300);
      const word = await page.evaluate(() => window.kestrumPage.dump().fields.word_oft_day);
      for (const letter of word.slice(1)) await page.getByRole('button', { name: new RegExp(`^${letter}(, .+)?$`) }).tap();
      await page.getByRole('button', { name: 'Valider', exact: true }).tap();
      await page.waitForSelector('[data-name="win_canvas"]', { timeout: 15000 });
      await page.waitForTimeout(800);
      await page.keyboard.press('Escape');
      await page.waitForTimeout(300);
      await openList();
      await page.screenshot({ path: path.join(out, `past-days-won-${width}x${height}.png`) });
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
