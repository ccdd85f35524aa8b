// The browser's record (▮) of a player with a few games behind them, in Debian's Chromium in
// phone emulation at 390 x 844, 320 x 568 and 844 x 390: where its bars stand beside their row
// numbers and the other column.
//
//   node tools/screenshots/web_record.js build/web/site OUTPUT_DIR
'use strict';

const path = require('path');
const { serve, launchChromium } = require('./site_server');

const site = path.resolve(process.argv[2] || 'build/web/site');
const out = path.resolve(process.argv[3] || 'docs');
const SCREENS = [[390, 844], [320, 568], [844, 390]];
// The same record as the window's screenshot (tools/screenshots/window_look.py), with a row of
// many wins, so that one bar is full and the counts take two digits.
const RECORD = { FirstOpen: 1, statsWin6: 16, statsLoose6: 2, statsTotalWins: 19, statsTotalLoose: 3,
                 statsTotalGames: 22, statsWinRow3_6: 2, statsWinRow4_6: 13, statsWinRow5_6: 1,
                 statsWinRow3_7: 2, statsWinRow4_8: 1, statsStreak6: 2, statsBestStreak6: 4,
                 statsTotalStreak: 2, statsTotalBestStreak: 5 };

(async () => {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    for (const [width, height] of SCREENS) {
      const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2,
                                                 isMobile: true, hasTouch: true, locale: 'fr-FR' });
      await context.addInitScript((values) => {
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values }));
      }, RECORD);
      const page = await context.newPage();
      await page.goto(base + '?tick=11');
      await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
      await page.getByRole('button', { name: 'Statistiques', exact: true }).tap();
      await page.waitForTimeout(1000);
      await page.screenshot({ path: path.join(out, `record-${width}x${height}.png`) });
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
