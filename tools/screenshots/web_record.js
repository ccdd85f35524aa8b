// The browser's record (▮) of a player with a few games behind them, in Debian's Chromium in
// phone emulation at 390 x 844, 320 x 568 and 844 x 390 (record-WxH.png), and in the four palettes
// at 390 x 844 (screenshot-phone-record-LOOK.png): where its bars stand beside their rows' names
// and the other charts.
//
//   node tools/screenshots/web_record.js build/web/site OUTPUT_DIR
'use strict';

const path = require('path');
const { serve, launchChromium } = require('./site_server');

const site = path.resolve(process.argv[2] || 'build/web/site');
const out = path.resolve(process.argv[3] || 'docs');
// settingsTheme (0 dark, 1 light) and settingsPalette (0 standard, 1 high contrast).
const SHOTS = [[390, 844, 0, 0, 'record-390x844'], [320, 568, 0, 0, 'record-320x568'], [844, 390, 0, 0, 'record-844x390'],
               [390, 844, 0, 0, 'screenshot-phone-record-dark'], [390, 844, 1, 0, 'screenshot-phone-record-light'],
               [390, 844, 0, 1, 'screenshot-phone-record-contrast-dark'],
               [390, 844, 1, 1, 'screenshot-phone-record-contrast-light']];
// The same record as the window's screenshot (tools/screenshots/window_look.py), with a row of
// many wins, so that one bar is full and the counts take two digits.
const RECORD = { FirstOpen: 1, statsWin6: 16, statsLoose6: 2, statsTotalWins: 19, statsTotalLoose: 3,
                 statsTotalGames: 22, statsWinRow3_6: 2, statsWinRow4_6: 13, statsWinRow5_6: 1,
                 statsWinRow3_7: 2, statsWinRow4_8: 1, statsStreak6: 2, statsBestStreak6: 4,
                 statsTotalStreak: 2, statsTotalBestStreak: 5, dailyStatsPlayed: 4, dailyStatsWon: 3,
                 dailyStatsWinRow2: 1, dailyStatsWinRow4: 2, dailyStatsBestStreak: 2 };

(async () => {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    for (const [width, height, theme, palette, name] of SHOTS) {
      const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2,
                                                 isMobile: true, hasTouch: true, locale: 'fr-FR' });
      await context.addInitScript((values) => {
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values }));
      }, { ...RECORD, settingsTheme: theme, settingsPalette: palette });
      const page = await context.newPage();
      await page.goto(base + '?tick=11');
      await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
      await page.getByRole('button', { name: 'Statistiques', exact: true }).tap();
      await page.waitForTimeout(1000);
      await page.screenshot({ path: path.join(out, `${name}.png`) });
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
