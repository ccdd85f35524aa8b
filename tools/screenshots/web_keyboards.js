// The browser's on-screen keyboard in each of the player's keyboards (« Clavier »: AZERTY, BÉPO,
// QWERTY, QWERTZ), in Debian's Chromium in phone emulation at 320 x 568 and 844 x 390
// (keyboard-NAME-WxH.png), a row tapped on each where its keys are: the keys keep their height
// and stay on the screen whatever the rows.
//
//   node tools/screenshots/web_keyboards.js build/web/site OUTPUT_DIR
'use strict';

const path = require('path');
const { serve, launchChromium } = require('./site_server');

const site = path.resolve(process.argv[2] || 'build/web/site');
const out = path.resolve(process.argv[3] || 'docs');
const KEYBOARDS = [[0, 'azerty'], [1, 'bepo'], [2, 'qwerty'], [3, 'qwertz']];
const SIZES = [[320, 568], [844, 390]];

(async () => {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    for (const [value, name] of KEYBOARDS) {
      for (const [width, height] of SIZES) {
        const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2,
                                                   isMobile: true, hasTouch: true, locale: 'fr-FR' });
        await context.addInitScript((values) => {
          localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values }));
        }, { FirstOpen: 1, settingsKeyboard: value });
        const page = await context.newPage();
        await page.goto(base + '?tick=11');
        await page.waitForFunction(() => document.documentElement.dataset.state === 'playing', null,
                                   { timeout: 30000 });
        for (const letter of 'AIS') await page.getByRole('button', { name: letter, exact: true }).tap();
        await page.waitForTimeout(600);
        await page.screenshot({ path: path.join(out, `keyboard-${name}-${width}x${height}.png`) });
        await context.close();
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
