// The browser game in Debian's Chromium, in phone emulation (touch, 390 x 844 CSS pixels, device
// scale 3), played by taps as a player would:
//
//   node tests/web/web_test.js build/web/site [--screenshots DIR]
//
// First visit: the guided tutorial to the main screen (FirstOpen stored); a 6-letter game won by
// taps; a reload keeps the grid; offline after the first visit, a reload still plays; « Partager »
// hands the share sheet the subject and the text, and without a share sheet the clipboard gets the
// text; every key and tile is found by its accessible name; a second tab is turned away; refused
// storage is said once and play goes on; a damaged store and a missing or malformed word list
// each show one message naming what is wrong, and so does a game module that cannot be fetched
// (one served under another type still plays). At 390 x 844, 320 x 568, 844 x 390 and 820 x 1180:
// no band above or below the scene, the keyboard at the bottom in portrait, keys and controls of a
// thumb's size (their hit areas), none overlapping, no text out of its box (nor out of the
// tutorial's help bubbles, played from the keyboard at the first three); with --screenshots,
// each in the dark and the light theme. With the keyboard alone: Tab reaches the size items with a
// visible ring; the keys typed while ▮ is open leave the row as it was; the rules turn with the
// arrow keys, show their page dots, and close with Escape; the browser's named keys (F5, Home)
// type nothing and keep their own use; a link says whether it opened. The page's scripts parse
// and type-check as committed. The board of the last visit is painted before the game's code
// arrives, a key pressed on it is typed once the game is up, and offline a reload finds it and
// then the game; a first visit paints the rules over the tutorial from index.html, where and in the
// colours the game then draws them. No console error or warning in the whole run.
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');
// axe-core, pinned in package.json, checks the record's dialog; a copy of node_modules from
// before it was added goes without that one check and says so.
const axeSource = (() => {
  try {
    return fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  } catch (e) {
    return null;
  }
})();

const site = path.resolve(process.argv[2] || 'build/web/site');
const shotsAt = process.argv.indexOf('--screenshots');
const screenshots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : null;
const CHROMIUM = process.env.KESTRUM_CHROMIUM || '/usr/bin/chromium';
const TICK = 5;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                locale: 'fr-FR' };

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
                '.txt': 'text/plain; charset=utf-8', '.webmanifest': 'application/manifest+json' };

// A plain static host over the built site.
function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://host');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { res.writeHead(403); res.end(); return; }
    if (file.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0, passes = 0;
const consoleProblems = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    passes++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures++;
    console.log(`FAIL ${name}\n     ${String(e && e.stack || e).split('\n').slice(0, 6).join('\n     ')}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Stubs of the share sheet and the clipboard that record what the game hands them. "?noshare"
// takes the share sheet away.
function stubServices() {
  window.__shares = [];
  window.__copies = [];
  if (location.search.includes('noshare')) {
    Object.defineProperty(Navigator.prototype, 'share', { value: undefined, configurable: true });
  } else {
    Object.defineProperty(Navigator.prototype, 'share', {
      value: (data) => { window.__shares.push({ title: data.title, text: data.text, url: data.url }); return Promise.resolve(); },
      configurable: true,
    });
  }
  // Everything the live region says, in order.
  window.__heard = [];
  document.addEventListener('DOMContentLoaded', () => {
    const live = document.getElementById('live');
    new MutationObserver(() => window.__heard.push(live.textContent)).observe(live, { childList: true, characterData: true, subtree: true });
  });
  if (navigator.clipboard) {
    navigator.clipboard.writeText = (text) => { window.__copies.push(text); return Promise.resolve(); };
  }
}

// A returning player (FirstOpen stored; with `firstVisit`, nothing stored: a first visit), and what
// the page showed first: whether the shell was drawn, whether a game element was there before it,
// and the letters in its tiles.
function watchShell(firstVisit) {
  if (!firstVisit && !localStorage.getItem('kestrum-settings'))
    localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
  window.__shell = { seen: false, gameFirst: false, letters: '' };
  const observer = new MutationObserver(() => {
    const stage = document.getElementById('stage');
    if (!stage) return;
    const game = stage.querySelector('[data-name]');
    if (!window.__shell.seen && stage.querySelector('.shell')) {
      window.__shell.seen = true;
      window.__shell.gameFirst = !!game;
      window.__shell.letters = [...stage.querySelectorAll('.shell.role-tile')].map((t) => t.textContent).join('');
    }
    if (game) observer.disconnect();
  });
  observer.observe(document, { childList: true, subtree: true });
}

function watch(page, label) {
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') consoleProblems.push(`${label}: ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => consoleProblems.push(`${label}: uncaught: ${e.message}`));
}

async function newPhone(browser, label, options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  await context.addInitScript(stubServices);
  const page = await context.newPage();
  watch(page, label);
  return { context, page };
}

async function open(page, base, query = `?tick=${TICK}`) {
  await page.goto(base + query);
  // The first board comes before the whole guess list ('board'); the game is open once it is in.
  await page.waitForFunction(() => ['playing', 'failed'].includes(document.documentElement.dataset.state), null, { timeout: 30000 });
  return page.evaluate(() => document.documentElement.dataset.state);
}

const dump = (page) => page.evaluate(() => window.kestrumPage.dump());
const openings = (page) => page.evaluate(() => window.kestrumPage.openings);
const present = (page, name) => page.locator(`[data-name="${name}"]`).count().then((n) => n > 0);
async function until(page, what, test, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await test()) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}
// A key by its letter: once its state is known its name says it too (« O, ailleurs dans le mot »).
const keyName = (name) => new RegExp(`^${name}(, .+)?$`);
async function tapKey(page, name) {
  await page.getByRole('button', { name: keyName(name) }).tap();
}
async function typeWord(page, letters) {
  for (const letter of letters) await tapKey(page, letter);
  await tapKey(page, 'Valider');
}

// A swipe on the element, by touch, through the browser's own input pipeline: across by `dx`, and
// up or down by `dy`.
async function swipe(page, selector, dx, dy = 0) {
  const box = await page.locator(selector).first().boundingBox();
  const cdp = await page.context().newCDPSession(page);
  const x = box.x + box.width / 2, y = box.y + box.height / 2;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let i = 1; i <= 8; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: x + (dx * i) / 8, y: y + (dy * i) / 8 }] });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function storedValues(page) {
  const text = await page.evaluate(() => localStorage.getItem('kestrum-settings'));
  return text ? JSON.parse(text).values : null;
}

// The grid as a screen reader has it: every tile's accessible name, in order.
async function tileNames(page) {
  return page.getByRole('img', { name: /^ligne \d+, colonne \d+/ }).evaluateAll((tiles) => tiles.map((t) => t.getAttribute('aria-label')));
}

// The guided tutorial from its first page to the main screen, by swipes and taps.
async function playTutorial(page) {
  // The rules' pages, turned by swipes until they let the keyboard through.
  for (let i = 0; i < 6 && await present(page, 'scrollObj'); i++) {
    await swipe(page, '[data-name="scrollObj"]', -250);
    await page.waitForTimeout(700);
  }
  expect(!(await present(page, 'scrollObj')), 'the rules did not close after their last page');
  await typeWord(page, 'LONDIR');
  await until(page, 'the second help panel', () => present(page, 'aide_1'));
  await typeWord(page, 'OURSES');
  await until(page, 'the third help panel', () => present(page, 'aide_2'));
  await typeWord(page, 'ONJOUR');
  await until(page, 'the tutorial won', () => present(page, 'win_canvas'));
  await page.locator('[data-name="win_canvas"]').tap();
  await until(page, 'the main screen', async () => (await dump(page)).screen === 'SampleScene');
}

// Words the game accepts of the length and first letter of `word`, other than it, from the site's
// encoded list (one digit, the letters shared with the word before, then the rest).
function guessesOf(word) {
  const lines = fs.readFileSync(path.join(site, 'data', 'dicoProposer.txt'), 'latin1').split('\n').slice(1);
  const out = [];
  let previous = '';
  for (const line of lines) {
    if (!line) continue;
    previous = previous.slice(0, Number(line[0])) + line.slice(1);
    if (previous.length === word.length && previous[0] === word[0] && previous !== word) out.push(previous);
  }
  return out;
}

// The page's scripts as they are committed: each parses (the modules as modules, the worker as a
// classic script) and type-checks (tsc over their // @ts-check, pinned in package.json).
const SOURCES = path.join(__dirname, '..', '..', 'frontends', 'web', 'site');
function checkScripts() {
  const problems = [];
  for (const name of fs.readdirSync(SOURCES).filter((n) => n.endsWith('.js')).sort()) {
    const file = path.join(SOURCES, name);
    const text = fs.readFileSync(file, 'utf8');
    const run = name === 'sw.js' ? spawnSync(process.execPath, ['--check', file], { encoding: 'utf8' })
      : spawnSync(process.execPath, ['--input-type=module', '--check'], { input: text, encoding: 'utf8' });
    if (run.status !== 0) problems.push(`${name}: ${(run.stderr || '').split('\n').slice(0, 5).join(' / ')}`);
    if (!text.includes('// @ts-check')) problems.push(`${name}: no // @ts-check`);
  }
  if (!fs.existsSync(path.join(__dirname, 'node_modules', 'typescript'))) {
    // A checkout whose packages predate typescript gets the pinned one.
    spawnSync('npm', ['ci', '--no-audit', '--no-fund'], { cwd: __dirname, stdio: 'inherit' });
  }
  const tsc = path.join(__dirname, 'node_modules', 'typescript', 'bin', 'tsc');
  for (const config of ['tsconfig.json', 'tsconfig.worker.json']) {
    const run = spawnSync(process.execPath, [tsc, '-p', path.join(__dirname, config)], { encoding: 'utf8' });
    if (run.status !== 0) problems.push(`tsc -p ${config}: ${(run.stdout + run.stderr).trim()}`);
  }
  expect(!problems.length, problems.join('\n     '));
}

async function main() {
  await check('the page\'s scripts parse and type-check as committed', async () => checkScripts());
  expect(fs.existsSync(path.join(site, 'index.html')), `${site}: no built site (frontends/web/build_site.py)`);
  await check('nothing holds the first paint: index.html has no style sheet nor script to wait for, and the page\'s scripts are minified', async () => {
    const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
    const blocking = [...page.matchAll(/<link[^>]*rel="stylesheet"[^>]*>|<script[^>]*\ssrc=[^>]*>/g)].map((m) => m[0]);
    expect(!blocking.length, `index.html waits for ${blocking.join(', ')}`);
    expect(/<style>[^<]*#stage \.obj\{/.test(page), 'index.html does not hold the style of the board');
    // Minified: no comment and no indented line (V8's compile hint, a comment, stays first).
    const scripts = fs.readdirSync(site).filter((n) => n.endsWith('.js') && n !== 'kestrum.js')
      .map((n) => [n, fs.readFileSync(path.join(site, n), 'utf8')])
      .concat([...page.matchAll(/<script>([^]*?)<\/script>/g)].map((m, i) => [`index.html's script ${i + 1}`, m[1]]));
    const loose = scripts.filter(([, text]) => /^\s+\S|\/\/ |\/\*/m.test(text.replace(/^\/\/# allFunctionsCalledOnLoad\n/, '')));
    expect(scripts.length > 3 && !loose.length, `not minified: ${loose.map(([n]) => n).join(', ')}`);
  });
  await check('the page\'s modules travel as one script: boot.js imports nothing, and no other module is shipped', async () => {
    const scripts = fs.readdirSync(site).filter((n) => n.endsWith('.js')).sort();
    expect(JSON.stringify(scripts) === JSON.stringify(['boot.js', 'kestrum.js', 'sw.js']), `the site's scripts: ${scripts.join(', ')}`);
    const boot = fs.readFileSync(path.join(site, 'boot.js'), 'utf8');
    const imports = boot.match(/\bimport\s*[({*\w"'][^;]{0,60}|\bfrom\s*["'][^"']*["']/g) || [];
    expect(!imports.length, `boot.js still imports: ${imports.join(' / ')}`);
  });
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  // kestrum.test is the same host under a name that is no secure context (as a phone on the local
  // network has the game, http://ADDRESS:8080/): no Web Locks, no clipboard, no share sheet.
  const browser = await chromium.launch({ executablePath: CHROMIUM,
                                          args: ['--no-sandbox', '--host-resolver-rules=MAP kestrum.test 127.0.0.1'] });
  if (screenshots) fs.mkdirSync(screenshots, { recursive: true });

  const { context, page } = await newPhone(browser, 'player');
  let word = '';

  await check('a first visit plays the guided tutorial by taps to the day\'s word and stores FirstOpen', async () => {
    expect(await open(page, base) === 'playing', 'the game did not start');
    expect((await dump(page)).screen === 'Tuto', 'a first visit does not open the tutorial');
    // The slices of the main screen's first grid and the tutorial's were known before the opening.
    expect(await openings(page) === 1, `the game was opened ${await openings(page)} times`);
    if (screenshots) await page.screenshot({ path: path.join(screenshots, 'phone-tutorial.png') });
    await playTutorial(page);
    const values = await storedValues(page);
    expect(values && values.FirstOpen === 1, `FirstOpen is not stored: ${JSON.stringify(values)}`);
    // The rules learnt, the player lands on the day's word, its title above the board; the header
    // control leads back to free play, where the games below are played.
    const landed = await dump(page);
    expect(landed.fields.dailyShown && landed.fields.dailyShown.word === landed.fields.word_oft_day,
           `the tutorial did not lead to the day's grid: ${JSON.stringify(landed.fields.dailyShown)}`);
    expect(/^Mot du jour n°\s\d+ — /.test(await page.locator('[data-name="daily_title"]').textContent()),
           'no title of the day above the board');
    await page.getByRole('button', { name: 'Revenir à la partie libre', exact: true }).tap();
    await until(page, 'free play', async () => !(await dump(page)).fields.dailyShown);
  });

  await check('every key and tile is found by its accessible name', async () => {
    for (const letter of 'AZERTYUIOPQSDFGHJKLMWXCVBN') {
      const n = await page.getByRole('button', { name: keyName(letter) }).count();
      expect(n === 1, `key ${letter}: ${n} buttons have that name`);
    }
    for (const name of ['Valider', 'Effacer']) expect(await page.getByRole('button', { name, exact: true }).count() === 1, name);
    const tiles = await tileNames(page);
    expect(tiles.length === 36, `the 6-letter grid has ${tiles.length} named tiles`);
    expect(tiles[0] === `ligne 1, colonne 1 : ${(await dump(page)).fields.word_oft_day[0]}`, `first tile: ${tiles[0]}`);
    expect(tiles[35] === 'ligne 6, colonne 6 : vide', `last tile: ${tiles[35]}`);
    const unnamed = await page.evaluate(() => [...document.querySelectorAll('#stage button')]
      .filter((b) => !(b.getAttribute('aria-label') || b.textContent).trim()).map((b) => b.dataset.name));
    expect(unnamed.length === 0, `buttons without a name: ${unnamed.join(', ')}`);
  });

  await check('a 6-letter game is won by taps and the win panel shows', async () => {
    const state = await dump(page);
    expect(state.fields.word_size === 6, `the main screen opened on ${state.fields.word_size} letters`);
    word = state.fields.word_oft_day;
    expect(typeof word === 'string' && word.length === 6, `hidden word: ${word}`);
    await typeWord(page, word.slice(1));
    await until(page, 'the win panel', () => present(page, 'win_canvas'), 15000);
    for (let c = 0; c < 6; c++) {
      const name = `ligne 1, colonne ${c + 1} : ${word[c]}, bien placée`;
      // Under the win panel, a modal dialog: the tiles are there, out of the reader's way.
      expect(await page.getByRole('img', { name, exact: true, includeHidden: true }).count() === 1, `no tile named « ${name} »`);
    }
    const heard = await page.evaluate(() => window.__heard);
    expect(heard.some((t) => t.includes(`ligne 1, colonne 6 : ${word[5]}, bien placée`)), `the revealed row was not announced: ${heard}`);
    expect(heard.some((t) => /Bravo/.test(t)), `the end of the game was not announced: ${heard}`);
    // Each sentence heard ends once: « Copié ! » then the panel, never « Copié !. »
    expect(!heard.some((t) => /[.!?…]\./.test(t)), `a sentence ended twice in what was heard: ${heard}`);
    expect(await page.locator('[data-name="win_canvas"]').isVisible(), 'the win panel is not visible');
    if (screenshots) await page.screenshot({ path: path.join(screenshots, 'phone-win.png') });
    expect((await storedValues(page)).statsTotalWins === 1, 'the win is not counted in the store');
  });

  let challengeLink = '';
  await check('« Défier un ami » shares the result with a link to the same word', async () => {
    await page.getByRole('button', { name: 'Défier un ami', exact: true }).tap();
    await until(page, 'a share', () => page.evaluate(() => window.__shares.length > 0));
    const [shared] = await page.evaluate(() => window.__shares);
    const escaped = base.replace(/[.]/g, '\\.');
    const match = new RegExp(`^Je l’ai trouvé en 1 essai\\. À toi\u00a0: (${escaped}#defi=[A-Z]{9,12})$`).exec(shared.text);
    expect(match, `text: ${JSON.stringify(shared.text)}`);
    challengeLink = match[1];
    // The code is on screen in the grid's place, in groups to read out, and the link under it.
    const shown = await page.locator('[data-name="defi_entry_text"]').textContent();
    expect(/^[A-Z]{4} [A-Z]{4} [A-Z]{1,4}$/.test(shown.trim()) && challengeLink.endsWith(`#defi=${shown.replace(/\s/g, '')}`),
      `the code shown: ${JSON.stringify(shown)} for ${challengeLink}`);
    expect((await page.locator('[data-name="defi_entry_note"]').textContent()).includes(challengeLink), 'the link is not shown');
    // The code and the link can be selected by hand (a triple click selects the code's line), to
    // be copied as the player likes; the game hears nothing of the clicks.
    const before = await dump(page);
    const tripleClick = async (name) => {
      const box = await page.locator(`[data-name="${name}"]`).boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { clickCount: 3 });
    };
    await tripleClick('defi_entry_text');
    const selected = await page.evaluate(() => String(window.getSelection()));
    expect(selected.trim() === shown.trim(), `selected: ${JSON.stringify(selected)} of ${JSON.stringify(shown)}`);
    await tripleClick('defi_entry_note');
    expect((await page.evaluate(() => String(window.getSelection()))).includes(challengeLink), 'the link cannot be selected');
    expect(JSON.stringify((await dump(page)).fields) === JSON.stringify(before.fields), 'the clicks on the code reached the game');
    await page.evaluate(() => window.getSelection().removeAllRanges());
    await page.getByRole('button', { name: 'Fermer', exact: true }).tap();
    await until(page, 'the code put away', async () => !(await present(page, 'defi_entry_text')));
    await page.evaluate(() => { window.__shares = []; window.__copies = []; });
  });

  // A first visit by the link asks first, « Un ami te défie : 6 lettres »: « Apprendre d'abord »
  // plays the tutorial, then the challenge; « Jouer le défi » the rules in short, then the
  // challenge, which the friend wins, challenges back with a word of their own, and finds again
  // finished, unchanged, when they type its code once more. One opening is enough: the slices of
  // both choices' grids were guessed.
  for (const choice of ['Apprendre d’abord', 'Jouer le défi']) {
    await check(`a challenge link on a first visit asks first; « ${choice} »${choice === 'Jouer le défi' ? ', won, challenged back, typed again' : ''}`, async () => {
      const friend = await newPhone(browser, `friend, ${choice}`);
      const p = friend.page;
      expect(await open(p, base, `?tick=${TICK + 1}${challengeLink.slice(base.length)}`) === 'playing', 'the game did not start');
      expect((await dump(p)).screen === 'SampleScene', `a first visit by a link opened ${(await dump(p)).screen}`);
      expect(await openings(p) === 1, `the game was opened ${await openings(p)} times`);
      const invitation = p.locator('[data-name="invitation_text"]');
      await until(p, 'the invitation', () => invitation.isVisible());
      expect((await invitation.textContent()).trim() === `Un ami te défie\u00a0: ${word.length} lettres`, `the invitation: ${await invitation.textContent()}`);
      expect(!(await present(p, 'grid')), 'the grid shows under the invitation');
      if (screenshots && choice === 'Jouer le défi') await p.screenshot({ path: path.join(screenshots, 'phone-invitation.png') });
      await p.getByRole('button', { name: choice, exact: true }).tap();
      if (choice === 'Apprendre d’abord') {
        await until(p, 'the tutorial', async () => (await dump(p)).screen === 'Tuto');
        await playTutorial(p);
      } else {
        // The main screen's rules, closed at once.
        await until(p, 'the rules', () => present(p, 'scrollObj'));
        await p.getByRole('button', { name: 'Fermer', exact: true }).tap();
        await until(p, 'the rules closed', async () => !(await present(p, 'scrollObj')));
      }
      await until(p, 'the challenge grid', async () => {
        const fields = (await dump(p)).fields;
        return fields.challengeShown && fields.word_oft_day === word;
      });
      expect(!(await present(p, 'challenge_invitation')), 'the invitation stayed');
      const board = await tileNames(p);
      expect(board[0] === `ligne 1, colonne 1 : ${word[0]}` && board[1] === 'ligne 1, colonne 2 : vide',
        `the challenge grid is not a new grid of the word: ${board.slice(0, 2)}`);
      const values = await storedValues(p);
      expect(values.FirstOpen === 1, `FirstOpen: ${values.FirstOpen}`);
      expect(!Object.keys(values).some((k) => /^(Saved\d|word\d|daily)/.test(k)), `free-play keys were written: ${Object.keys(values)}`);
      if (choice === 'Jouer le défi') await winChallengeBackAndTypeAgain(p);
      await friend.context.close();
    });
  }

  // The friend's side of a challenge of `word`, on its grid: won on the second row, challenged back
  // with a word of their own (its code shown, another one), then the first code typed again in
  // « Défi »: the finished grid, unchanged, and no row can be played on it.
  async function winChallengeBackAndTypeAgain(p) {
    const code = challengeLink.slice(challengeLink.indexOf('#defi=') + '#defi='.length);
    const [other, own] = guessesOf(word);
    await typeWord(p, other.slice(1));
    await until(p, 'the first row', async () => (await dump(p)).fields.current_row === 1, 15000);
    await until(p, 'the first row revealed', async () => (await tileNames(p))[word.length] !== 'ligne 2, colonne 1 : vide', 15000);
    await typeWord(p, word.slice(1));
    await until(p, 'the win panel', () => present(p, 'win_canvas'), 15000);
    const record = (await p.locator('[data-name="win_record"]').textContent()).trim();
    expect(record === 'Ton ami\u00a0: 1 essai. Toi\u00a0: 2 essais. Ton ami gagne', `the comparison: ${record}`);
    const kept = Object.fromEntries(Object.entries(await storedValues(p)).filter(([k]) => k.startsWith('defi')));
    await p.evaluate(() => { window.__shares = []; });
    await p.getByRole('button', { name: 'Défier en retour', exact: true }).tap();
    await until(p, 'the word entry', () => present(p, 'defi_entry_text'));
    for (const letter of own) await tapKey(p, letter);
    await tapKey(p, 'Valider');
    await until(p, 'the code of the word sent back', async () => (await p.locator('[data-name="defi_entry_title"]').textContent()).trim() === 'Le code de ton défi');
    const back = (await p.locator('[data-name="defi_entry_text"]').textContent()).replace(/\s/g, '');
    expect(/^[A-Z]{9,12}$/.test(back) && back !== code, `the code sent back: ${back}`);
    await until(p, 'the share', () => p.evaluate(() => window.__shares.length > 0));
    const [shared] = await p.evaluate(() => window.__shares);
    expect(shared.text.startsWith('Trouveras-tu mon mot') && shared.text.endsWith(`#defi=${back}`), `shared back: ${JSON.stringify(shared.text)}`);
    await p.getByRole('button', { name: 'Fermer', exact: true }).tap();
    await until(p, 'the code put away', async () => !(await present(p, 'defi_entry_text')));
    const finished = await tileNames(p);
    expect(finished.length === 6 * word.length && finished[2 * word.length - 1].endsWith('bien placée'), `the finished grid: ${finished.slice(0, 12)}`);
    // The first code, typed again.
    await p.getByRole('button', { name: 'Statistiques', exact: true }).tap();
    const enterCode = p.locator('[data-name="defi_btn"]');
    await until(p, 'the record', () => enterCode.isVisible());
    await enterCode.tap();
    await until(p, 'the code entry', () => present(p, 'defi_entry_text'));
    for (const letter of code) await tapKey(p, letter);
    await tapKey(p, 'Valider');
    await until(p, 'the finished challenge', async () => {
      const fields = (await dump(p)).fields;
      return fields.challengeShown && fields.word_oft_day === word && !(await present(p, 'defi_entry_text'));
    });
    const again = (await dump(p)).fields;
    expect(again.win === 1 && again.current_row === 2, `the challenge reopened as: win ${again.win}, row ${again.current_row}`);
    expect(JSON.stringify(await tileNames(p)) === JSON.stringify(finished), `the grid reopened: ${(await tileNames(p)).slice(0, 12)}`);
    expect(await p.getByRole('button', { name: keyName('Valider') }).count() === 0, 'a keyboard to play the finished grid again');
    const now = Object.fromEntries(Object.entries(await storedValues(p)).filter(([k]) => k.startsWith('defi')));
    expect(JSON.stringify(now) === JSON.stringify(kept), `the challenge's keys changed: ${JSON.stringify(now)}`);
  }

  // The friend pastes the whole message they were sent in « Défi »: its code alone is typed. A link
  // cut short is refused on screen, and the grid stays as it was.
  await check('a challenge message pasted in « Défi » opens it; a link cut short says so on screen', async () => {
    const friend = await newPhone(browser, 'pasting friend');
    // The tutorial done once: a reload keeps what the game stored since.
    await friend.context.addInitScript(() => {
      if (!localStorage.getItem('kestrum-settings')) localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
    });
    const code = challengeLink.slice(challengeLink.indexOf('#defi=') + '#defi='.length);
    const short = `#defi=${code.slice(0, code.length - 3)}`;
    expect(await open(friend.page, base, `?tick=${TICK + 3}${short}`) === 'playing', 'the game did not start');
    await until(friend.page, 'the refusal on screen', async () =>
      /Ce lien de défi n’est pas valable/.test(await friend.page.locator('#stage .role-notice').allTextContents().then((t) => t.join(' '))));
    expect(!(await dump(friend.page)).fields.challengeShown, 'a challenge opened from a link cut short');
    await friend.page.getByRole('button', { name: 'Statistiques', exact: true }).tap();
    const enterCode = friend.page.locator('[data-name="defi_btn"]');
    await until(friend.page, 'the record', () => enterCode.isVisible());
    await enterCode.tap();
    await until(friend.page, 'the code entry', () => present(friend.page, 'defi_entry_text'));
    await friend.page.evaluate((text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, `Je l’ai trouvé en 1 essai. À toi\u00a0: ${challengeLink}\n`);
    await until(friend.page, 'the code pasted', async () =>
      (await friend.page.locator('[data-name="defi_entry_text"]').textContent()).trim() === code);
    await tapKey(friend.page, 'Valider');
    await until(friend.page, 'the challenge grid', async () => {
      const fields = (await dump(friend.page)).fields;
      return fields.challengeShown && fields.word_oft_day === word;
    });
    // Half played, then opened again without the link (as from the home screen): « Défi en cours ».
    const other = guessesOf(word)[0];
    {
      await typeWord(friend.page, other.slice(1));
      await until(friend.page, 'the row kept', async () => (await dump(friend.page)).fields.current_row === 1, 15000);
      expect(await open(friend.page, base, `?tick=${TICK + 4}`) === 'playing', 'the game did not start again');
      const control = friend.page.locator('[data-name="daily_btn"]');
      await until(friend.page, '« Défi en cours »', async () => /Défi en cours/.test(await control.textContent()));
      await control.tap();
      await until(friend.page, 'the challenge under way', async () => {
        const fields = (await dump(friend.page)).fields;
        return fields.challengeShown && fields.word_oft_day === word && fields.current_row === 1;
      });
    }
    await friend.context.close();
  });

  // A returning player's link: the challenge grid's slice is guessed with the first grid's, so one
  // opening is enough. Without the guess (?guess=no), the opening that asks for the slices it
  // lacks is followed by one that has them, and the same grid shows.
  for (const guess of ['', '&guess=no']) {
    await check(`a challenge link for a returning player opens the friend's grid${guess ? ', without the guess' : ''}`, async () => {
      const friend = await newPhone(browser, `returning friend${guess}`);
      await friend.context.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } })));
      const words = [];
      friend.page.on('console', (m) => {
        for (const line of m.text().split('\n')) if (line.startsWith('WORD : ')) words.push(line.slice(7));
      });
      expect(await open(friend.page, base, `?tick=${TICK + 2}&log=1${guess}${challengeLink.slice(base.length)}`) === 'playing', 'the game did not start');
      const fields = (await dump(friend.page)).fields;
      expect(fields.challengeShown && fields.word_oft_day === word, `not the challenge grid: ${JSON.stringify(fields.word_oft_day)}`);
      const expected = guess ? 2 : 1;
      expect(await openings(friend.page) === expected, `opened ${await openings(friend.page)} times (first grid ${words[0]}, challenge ${word})`);
      await friend.context.close();
    });
  }

  await check('« Partager » hands the share sheet the subject and the text', async () => {
    // The code shown in the grid's place put the win panel away.
    expect(!(await present(page, 'win_canvas')), 'the win panel is over the grid');
    await page.getByRole('button', { name: /Partager/ }).tap();
    await until(page, 'a share', () => page.evaluate(() => window.__shares.length > 0));
    const [shared] = await page.evaluate(() => window.__shares);
    expect(shared.title === 'Kestrum', `subject: ${JSON.stringify(shared.title)}`);
    const pattern = new RegExp(`^Grille n° 1 : 6 lettres, 1/6\\n[^]*\\nGrilles gagnées : 1\\nGrilles perdues : 0\\nKestrum\\n${base.replace(/[.]/g, '\\.')}$`);
    expect(pattern.test(shared.text), `text: ${JSON.stringify(shared.text)}`);
    const copies = await page.evaluate(() => window.__copies);
    expect(copies.includes(shared.text), 'the text shared is not the one the game copied');
    if (screenshots) await page.screenshot({ path: path.join(screenshots, 'phone-main.png') });
  });

  let grid = [];
  await check('a reload keeps the grid', async () => {
    grid = await tileNames(page);
    expect(grid[5] === `ligne 1, colonne 6 : ${word[5]}, bien placée`, `first row before the reload: ${grid.slice(0, 6)}`);
    expect(await open(page, base) === 'playing', 'the game did not start again');
    expect(await openings(page) === 1, `the game was opened ${await openings(page)} times`);
    const again = await tileNames(page);
    expect(JSON.stringify(again) === JSON.stringify(grid), `grid after the reload: ${again.slice(0, 6)}`);
  });

  await check('without a share sheet « Partager » copies the text and says « Copié ! »', async () => {
    expect(await open(page, base, `?tick=${TICK}&noshare`) === 'playing', 'the game did not start');
    await page.evaluate(() => { window.__copies = []; });
    await page.getByRole('button', { name: /Partager/ }).tap();
    await until(page, 'a copy', () => page.evaluate(() => window.__copies.length > 0));
    const text = (await page.evaluate(() => window.__copies))[0];
    expect(/^Grille n° 1 :/.test(text) && text.endsWith(`Kestrum\n${base}`), `copied: ${JSON.stringify(text)}`);
    await until(page, 'the note', async () => /Copié/.test(await page.locator('#stage .role-notice').allTextContents().then((t) => t.join(' '))));
    expect(await page.evaluate(() => window.__shares.length) === 0, 'a share sheet was used');
  });

  await check('a second tab is turned away while the first one plays, and writes nothing', async () => {
    const stored = await page.evaluate(() => localStorage.getItem('kestrum-settings'));
    const second = await context.newPage();
    watch(second, 'second tab');
    expect(await open(second, base) === 'failed', 'the second tab started the game too');
    const message = await second.locator('#fatal').innerText();
    expect(/déjà ouvert dans un autre onglet/.test(message), `message: ${message}`);
    // It draws its board before its lock is refused; its store writes wait for the lock.
    expect(await page.evaluate(() => localStorage.getItem('kestrum-settings')) === stored, 'the second tab wrote the store');
    await second.close();
  });

  await check('on a plain-http address a second tab is turned away, the first one\'s rows stay, and « Partager » says whether it copied', async () => {
    const plain = `http://kestrum.test:${server.address().port}/`;
    const { context: c, page: a } = await newPhone(browser, 'plain http');
    await c.addInitScript(() => {
      if (!localStorage.getItem('kestrum-settings'))
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
    });
    try {
      expect(await open(a, plain, `?tick=${TICK}&noshare`) === 'playing', 'the game did not start');
      expect(await a.evaluate(() => !window.isSecureContext && !navigator.locks), 'the address is a secure context');
      const hidden = (await dump(a)).fields.word_oft_day;
      const [first, second] = guessesOf(hidden);
      await typeWord(a, first.slice(1));
      await until(a, 'the first row accepted', async () => (await dump(a)).fields.current_row === 1, 15000);
      const stored = await a.evaluate(() => localStorage.getItem('kestrum-settings'));
      const b = await c.newPage();
      watch(b, 'plain http, second tab');
      expect(await open(b, plain, `?tick=${TICK + 3}&noshare`) === 'failed', 'the second tab started the game too');
      const message = await b.locator('#fatal').innerText();
      expect(/déjà ouvert dans un autre onglet/.test(message), `message: ${message}`);
      expect(await a.evaluate(() => localStorage.getItem('kestrum-settings')) === stored, 'the second tab wrote the store');
      await b.close();
      // The first row's reveal ends (the second row gets its hints) before the second is typed.
      await until(a, 'the first row revealed', async () => (await tileNames(a))[hidden.length] !== 'ligne 2, colonne 1 : vide', 15000);
      await typeWord(a, second.slice(1));
      await until(a, 'the second row accepted', async () => (await dump(a)).fields.current_row === 2, 15000);
      await until(a, 'the second row revealed', async () => (await tileNames(a))[2 * hidden.length] !== 'ligne 3, colonne 1 : vide', 15000);
      await typeWord(a, hidden.slice(1));
      await until(a, 'the win panel', () => present(a, 'win_canvas'), 15000);
      await a.locator('[data-name="win_canvas"]').tap();
      await until(a, 'the win panel closed', async () => !(await present(a, 'win_canvas')));
      const grid = await tileNames(a);

      // « Partager » with neither clipboard nor share sheet copies by the selection; where that is
      // refused too, it says so.
      await a.evaluate(() => {
        window.__commands = [];
        const real = document.execCommand.bind(document);
        document.execCommand = (command) => {
          window.__commands.push(document.activeElement && document.activeElement.value);
          return window.__refuseCopy ? false : real(command);
        };
      });
      const noticeText = () => a.locator('#stage .role-notice').allTextContents().then((t) => t.join(' '));
      await a.getByRole('button', { name: /Partager/ }).tap();
      await until(a, 'the copy', () => a.evaluate(() => window.__commands.length > 0));
      const copied = (await a.evaluate(() => window.__commands))[0];
      expect(typeof copied === 'string' && copied.includes('Kestrum'), `copied: ${JSON.stringify(copied)}`);
      await until(a, '« Copié ! »', async () => /Copié/.test(await noticeText()));
      await until(a, 'the note gone', async () => !(await noticeText()).trim(), 10000);
      await a.evaluate(() => { window.__refuseCopy = true; });
      await a.getByRole('button', { name: /Partager/ }).tap();
      await until(a, '« Copie impossible »', async () => /Copie impossible/.test(await noticeText()));
      expect(!/Copié/.test(await noticeText()), `both said: ${await noticeText()}`);
      const heard = await a.evaluate(() => window.__heard);
      expect(heard.some((t) => /Copie impossible/.test(t)), `the reader was not told: ${heard}`);

      // The first tab gone, a new one plays on from both rows.
      await a.close();
      const d = await c.newPage();
      watch(d, 'plain http, after');
      expect(await open(d, plain, `?tick=${TICK}&noshare`) === 'playing', 'the game did not start after the first tab');
      expect(JSON.stringify(await tileNames(d)) === JSON.stringify(grid), `the grid after: ${(await tileNames(d)).slice(0, 18)}`);
    } finally {
      await c.close();
    }
  });

  await check('after a first visit, the game opens and plays offline', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until(page, 'the service worker in control', () => page.evaluate(() => !!navigator.serviceWorker.controller));
    await context.setOffline(true);
    try {
      expect(await open(page, base) === 'playing', 'the game did not start offline');
      expect(JSON.stringify(await tileNames(page)) === JSON.stringify(grid), 'the grid is not the saved one offline');
      // Another size plays: a tap on the selector's « 7 lettres », then a letter.
      const item = await page.getByRole('radio', { name: '7 lettres' }).boundingBox();
      await page.touchscreen.tap(item.x + item.width / 2, item.y + item.height / 2);
      await until(page, 'a 7-letter grid', async () => (await dump(page)).fields.word_size === 7);
      // And the arrow keys step it on.
      await page.keyboard.press('ArrowRight');
      await until(page, 'an 8-letter grid', async () => (await dump(page)).fields.word_size === 8);
      const before = (await dump(page)).fields.current_col;
      // A physical keyboard's é, as the browser reports it.
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'é', text: 'é', unmodifiedText: 'é' });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'é' });
      await cdp.detach();
      await until(page, 'the letter typed', async () => (await dump(page)).fields.current_col === before + 1);
    } finally {
      await context.setOffline(false);
    }
  });

  // The shell: the board of the last visit, drawn by index.html before the game's code arrives.
  // A key pressed on it is typed once the game is up; the game's board lands on the shell's places;
  // no tile of the shell shows a letter; offline, a reload finds the shell and then the game.
  await check('a key pressed on the shell is typed in the first row, and the game draws in the shell\'s places', async () => {
    // No offline copy: the game's code is held back by the test until a key was pressed.
    const { context: c, page: p } = await newPhone(browser, 'shell');
    try {
      await c.addInitScript(watchShell);
      expect(await open(p, base, `?tick=${TICK}&offline=no`) === 'playing', 'the game did not start');
      expect(await p.evaluate(() => !window.__shell.seen), 'a first visit showed a shell it never had');
      expect(await p.evaluate(() => !!localStorage.getItem('kestrum-shell')), 'the first board was not kept as a shell');
      const placesOf = (selector) => p.evaluate((sel) => [...document.querySelectorAll(sel)].map((el) => {
        const r = el.getBoundingClientRect();
        return [r.x, r.y, r.width, r.height].map((v) => Math.round(v)).join(',');
      }), selector);
      const gamePlaces = await placesOf('#stage .role-tile');

      let release = () => {};
      const held = new Promise((resolve) => { release = resolve; });
      await p.route('**/kestrum.js', async (route) => { await held; await route.continue(); });
      await p.goto(base + `?tick=${TICK}&offline=no`, { waitUntil: 'commit' });
      await p.waitForSelector('#stage .shell.role-tile', { state: 'attached' });
      const shellPlaces = await placesOf('#stage .shell.role-tile');
      await p.keyboard.press('e');
      release();
      await p.waitForFunction(() => ['playing', 'failed'].includes(document.documentElement.dataset.state), null, { timeout: 30000 });
      const shell = await p.evaluate(() => window.__shell);
      expect(shell.seen && !shell.gameFirst, `the shell was not the first board: ${JSON.stringify(shell)}`);
      expect(shell.letters === '', `the shell's tiles showed letters: ${shell.letters}`);
      expect(JSON.stringify(shellPlaces) === JSON.stringify(gamePlaces), `the shell's tiles are not where the game draws them: ${shellPlaces.slice(0, 3)} against ${gamePlaces.slice(0, 3)}`);
      expect(await p.locator('#stage .shell').count() === 0, 'the shell stayed under the game');
      const row = (await tileNames(p)).slice(0, 3);
      expect(row[1] === 'ligne 1, colonne 2 : E' && row[2] === 'ligne 1, colonne 3 : vide', `the key pressed on the shell: first row ${row}`);
    } finally {
      await c.close();
    }
  });

  // A returning player's shell is the board the store kept; a first visit's (reloaded before the
  // tutorial stored anything) the one index.html carries.
  for (const firstVisit of [false, true]) {
    const who = firstVisit ? 'on a first visit' : 'for a returning player';
    await check(`offline, a reload finds the shell and then the game, ${who}`, async () => {
      const { context: c, page: p } = await newPhone(browser, `shell offline ${who}`);
      try {
        await c.addInitScript(watchShell, firstVisit);
        expect(await open(p, base) === 'playing', 'the game did not start');
        await p.evaluate(() => navigator.serviceWorker.ready);
        await until(p, 'the service worker in control', () => p.evaluate(() => !!navigator.serviceWorker.controller));
        await c.setOffline(true);
        expect(await open(p, base) === 'playing', 'the game did not start offline');
        expect((await dump(p)).screen === (firstVisit ? 'Tuto' : 'SampleScene'), `offline, the game opened ${(await dump(p)).screen}`);
        const offline = await p.evaluate(() => window.__shell);
        expect(offline.seen && !offline.gameFirst, `offline, the shell was not the first board: ${JSON.stringify(offline)}`);
        expect(await p.locator('#stage .shell').count() === 0, 'offline, the shell stayed under the game');
      } finally {
        await c.setOffline(false);
        await c.close();
      }
    });
  }

  // A first visit: the rules over the tutorial, as the game draws them for this room and the
  // system's theme, painted from index.html while the game's code is held back; the game's own
  // board lands on it, and a key pressed on it does what it does on the game's (under the rules,
  // it types nothing).
  for (const [width, height, colorScheme] of [[390, 844, 'dark'], [320, 568, 'light'], [844, 390, 'dark']]) {
    await check(`a first visit paints the rules over the tutorial before the game's code, where the game draws them (${width}x${height}, ${colorScheme})`, async () => {
      const { context: c, page: p } = await newPhone(browser, `first shell ${width}x${height}`, { viewport: { width, height }, colorScheme });
      let release = () => {};
      try {
        await c.addInitScript(watchShell, true);
        const held = new Promise((resolve) => { release = resolve; });
        await p.route('**/kestrum.js', async (route) => { await held; await route.continue(); });
        // Each box of the board, and its colours, in the page's order.
        const look = (shell) => p.evaluate((only) => [...document.querySelectorAll(
          only ? '#stage .shell.obj' : '#stage .obj')].filter((el) => el.getBoundingClientRect().width > 0).map((el) => {
          const r = el.getBoundingClientRect(), style = getComputedStyle(el);
          return { name: el.className.replace(/^shell /, '').split(' ').find((n) => n.startsWith('role-') || n === 'page-dots'),
                   box: [r.x, r.y, r.width, r.height], fill: style.backgroundColor, ink: style.color,
                   text: el.classList.contains('role-tile') ? '' : el.textContent };
        }), shell);
        await p.goto(base + `?tick=${TICK}&offline=no`, { waitUntil: 'commit' });
        await p.waitForSelector('#stage .shell.role-tile', { state: 'attached', timeout: 10000 });
        const shellLook = await look(true);
        const shellPage = await p.evaluate(() => getComputedStyle(document.body).backgroundColor);
        await p.keyboard.press('e');
        release();
        await p.waitForFunction(() => ['playing', 'failed'].includes(document.documentElement.dataset.state), null, { timeout: 30000 });
        const shell = await p.evaluate(() => window.__shell);
        expect(shell.seen && !shell.gameFirst, `the shell was not the first board: ${JSON.stringify(shell)}`);
        expect(shell.letters === '', `the shell's tiles showed letters: ${shell.letters}`);
        expect(await p.locator('#stage .shell').count() === 0, 'the shell stayed under the game');
        expect((await dump(p)).screen === 'Tuto', `the game opened ${(await dump(p)).screen}`);
        const gameLook = await look(false);
        const page = await p.evaluate(() => getComputedStyle(document.body).backgroundColor);
        expect(shellPage === page, `the page's background: ${shellPage} under the shell, ${page} under the game`);
        expect(shellLook.length === gameLook.length, `the shell has ${shellLook.length} boxes, the game ${gameLook.length}`);
        const apart = shellLook.map((a, i) => {
          const b = gameLook[i];
          const off = Math.max(...a.box.map((v, k) => Math.abs(v - b.box[k])));
          return off > 1 || a.name !== b.name || a.fill !== b.fill || a.ink !== b.ink || a.text !== b.text ?
            `${i} ${a.name} ${a.box.map(Math.round)} ${a.fill} ${a.ink} « ${a.text.slice(0, 20)} » against ${b.name} ${b.box.map(Math.round)} ${b.fill} ${b.ink} « ${b.text.slice(0, 20)} »` : '';
        }).filter(Boolean);
        expect(!apart.length, `the shell and the game's board differ: ${apart.slice(0, 4).join('; ')}`);
        const row = await p.evaluate(() => [...document.querySelectorAll('#stage .role-tile')].slice(0, 3).map((t) => t.textContent).join(','));
        expect(row === 'B,,', `the key pressed on the shell under the rules: first row ${row}`);
      } finally {
        release();
        await c.close();
      }
    });
  }

  // A player with a physical keyboard (a tablet's, a desktop's) and no pointer.
  // The page's focus follows the game's at the next frame drawn.
  const focusedName = () => page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(
    () => drawn(document.activeElement && document.activeElement.dataset.name || '')))));
  async function tabTo(name) {
    for (let i = 0; i < 30 && await focusedName() !== name; i++) await page.keyboard.press('Tab');
    expect(await focusedName() === name, `Tab never reached ${name}`);
  }

  await check('Tab reaches the size items, with a visible ring, and a letter takes the ring off', async () => {
    const visited = [];
    for (let i = 0; i < 20; i++) {
      await page.keyboard.press('Tab');
      visited.push(await focusedName());
    }
    expect(visited.some((n) => /^size_\d$/.test(n)), `Tab visited ${visited.join(', ')}`);
    expect(!visited.includes('A') && !visited.includes('Ok'), `Tab visited the keyboard's keys: ${visited.join(', ')}`);
    // The ring is drawn on a button too, which the page's own focus style must not take away.
    const ring = () => page.evaluate(() => {
      const el = document.activeElement;
      const style = getComputedStyle(el);
      return el.hasAttribute('data-focus') && style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 4 ?
        '' : `${el.dataset.name}: outline ${style.outlineStyle} ${style.outlineWidth}`;
    });
    await tabTo('settings_btn');
    expect(await ring() === '', `the focused button shows no ring (${await ring()})`);
    await tabTo('size_9');
    expect(await ring() === '', `the focused size item shows no ring (${await ring()})`);
    await page.keyboard.press('Enter');
    await until(page, 'a 9-letter grid', async () => (await dump(page)).fields.word_size === 9);
    const before = (await dump(page)).fields.current_col;
    await page.keyboard.press('a');
    await until(page, 'the letter typed', async () => (await dump(page)).fields.current_col === before + 1);
    expect(await page.locator('[data-focus]').count() === 0, 'the ring stayed after a letter');
    await page.keyboard.press('Backspace');
    await until(page, 'the letter erased', async () => (await dump(page)).fields.current_col === before);
  });

  // The browser's named keys are the browser's: F5 reloads, F11 fills the screen, Home scrolls.
  await check('named keys (F1 to F12, Home, Shift, dead keys) type nothing and keep the browser\'s own use', async () => {
    const press = (keys) => page.evaluate((names) => names.map((key) =>
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true })) ? '' : key), keys);
    const before = (await dump(page)).fields.current_col;
    const named = ['F1', 'F2', 'F5', 'F9', 'F10', 'F11', 'F12', 'Home', 'PageDown', 'Shift', 'CapsLock', 'Dead',
                   'Unidentified', 'AudioVolumeUp'];
    const prevented = (await press(named)).filter(Boolean);
    expect(!prevented.length, `the page kept the browser from: ${prevented.join(', ')}`);
    await page.waitForTimeout(200);
    expect((await dump(page)).fields.current_col === before, `a named key typed: column ${before} -> ${(await dump(page)).fields.current_col}`);
    // A letter still goes to the game, the browser's own use of it withheld.
    expect((await press(['b'])).join('') === 'b', 'a letter was left to the browser');
    await until(page, 'the letter typed', async () => (await dump(page)).fields.current_col === before + 1);
    await page.keyboard.press('Backspace');
    await until(page, 'the letter erased', async () => (await dump(page)).fields.current_col === before);
  });

  await check('a link says whether the browser opened it', async () => {
    const opened = await page.evaluate(async () => {
      const { openLink } = window.kestrumPage;
      const real = window.open;
      const results = {};
      try {
        window.open = () => null;  // a pop-up blocker
        results.blocked = openLink('https://example.org/');
        const tab = { opener: window };
        window.open = () => tab;
        results.opened = openLink('https://example.org/');
        results.cut = tab.opener === null;
      } finally {
        window.open = real;
      }
      return results;
    });
    expect(opened.blocked === false, 'a blocked link was said to be opened');
    expect(opened.opened === true && opened.cut, `an opened link: ${JSON.stringify(opened)}`);
  });

  await check('a physical-keyboard player opens ▮, types, closes it, and the row is unchanged', async () => {
    const before = await dump(page);
    const tiles = await tileNames(page);
    await tabTo('stats_btn');
    await page.keyboard.press('Enter');
    await until(page, 'the record', () => present(page, 'stats_canvas'));
    for (const key of ['q', 'z', 'Backspace', 'ArrowRight', 'Tab']) await page.keyboard.press(key);
    await page.waitForTimeout(300);
    expect(await present(page, 'stats_canvas'), 'the keys closed the record');
    await page.keyboard.press('Escape');
    await until(page, 'the record closed', async () => !(await present(page, 'stats_canvas')));
    const after = await dump(page);
    expect(after.fields.current_col === before.fields.current_col && after.fields.word_size === before.fields.word_size,
      `the row or the size changed under the record: ${before.fields.current_col}/${before.fields.word_size} -> ` +
      `${after.fields.current_col}/${after.fields.word_size}`);
    expect(JSON.stringify(await tileNames(page)) === JSON.stringify(tiles), 'the tiles changed under the record');
  });

  await check('the rules are read with the arrow keys, show their page dots, and close with Escape', async () => {
    const size = (await dump(page)).fields.word_size;
    await tabTo('help_btn');
    await page.keyboard.press('Enter');
    await until(page, 'the rules', () => present(page, 'scrollObj'));
    const lit = () => page.evaluate(() => {
      const dots = [...document.querySelectorAll('#stage .page-dots span')];
      return dots.length ? `${dots.findIndex((d) => d.classList.contains('lit'))}/${dots.length}` : 'none';
    });
    await until(page, 'the page dots', async () => await lit() === '0/4');
    if (screenshots) await page.screenshot({ path: path.join(screenshots, 'phone-rules-dots.png') });
    await page.keyboard.press('ArrowRight');
    await until(page, 'the second page', async () => await lit() === '1/4');
    await page.keyboard.press('ArrowLeft');
    await until(page, 'the first page again', async () => await lit() === '0/4');
    expect((await dump(page)).fields.word_size === size, 'the arrows moved the size selector under the rules');
    await page.keyboard.press('Escape');
    await until(page, 'the rules closed', async () => !(await present(page, 'scrollObj')));
    expect((await dump(page)).fields.word_size === size, 'the size changed');
  });
  await context.close();

  await check('refused storage is said once and the game plays on', async () => {
    const { context: c, page: p } = await newPhone(browser, 'refused storage');
    await c.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    expect(await open(p, base) === 'playing', 'the game did not start');
    await until(p, 'the note', async () => /ne peut pas être enregistrée/.test(await p.locator('#notice').textContent()));
    expect((await dump(p)).screen === 'Tuto', 'the tutorial did not open');
    expect((await p.locator('#notice').count()) === 1, 'more than one note');
    await c.close();
  });

  // The slices of the last grids are kept beside the store, as a guess for the next visit: a
  // damaged or strange note of them is left aside, and the page writes a sound one.
  await check('a damaged note of the last grids\' slices is left aside', async () => {
    for (const note of ['{"list": ', '"6S"', '{"list":"/data/dicoProposer","size":6,"letter":83}',
      '[{"list":"/etc/passwd","size":6,"letter":83},{"list":"/data/dicoProposer","size":1e9,"letter":83},' +
        '{"list":"/data/dicoProposer","size":6,"letter":"S"},null,7,{"list":"/data/dicoProposer","size":9,"letter":0}]',
      '[{"list":"/data/dicoProposer","size":9,"letter":90},{"list":"/data/dicoProposer","size":9,"letter":1}]']) {
      const { context: c, page: p } = await newPhone(browser, `slices note ${note}`);
      await c.addInitScript((kept) => {
        if (sessionStorage.getItem('seeded')) return;
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
        localStorage.setItem('kestrum-slices', kept);
      }, note);
      expect(await open(p, base) === 'playing', `the game did not start with ${note}`);
      expect(await openings(p) === 1, `opened ${await openings(p)} times with ${note}`);
      const kept = JSON.parse(await p.evaluate(() => localStorage.getItem('kestrum-slices')));
      expect(Array.isArray(kept) && kept.length === 1 && kept[0].list === '/data/dicoProposer' && kept[0].size === 6,
        `kept after ${note}: ${JSON.stringify(kept)}`);
      await c.close();
    }
  });

  // A store cut short, and one of 2 MB (its text would once have crossed to the game on its stack).
  for (const [what, text, said] of [
    ['damaged store', '{"kestrum-settings": 1, "values": ', /not a settings store/],
    ['store of 2 MB', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1, x: 'A'.repeat(2 << 20) } }), /holds \d+ bytes/],
  ]) {
    await check(`a ${what} shows one message naming it, and can be cleared`, async () => {
      const { context: c, page: p } = await newPhone(browser, what);
      await c.addInitScript((stored) => {
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem('kestrum-settings', stored);
        }
      }, text);
      expect(await open(p, base) === 'failed', `the game started on a ${what}`);
      const message = await p.locator('#fatal').innerText();
      expect(/kestrum-settings/.test(message) && said.test(message), `message: ${message}`);
      await p.getByRole('button', { name: /Effacer la progression/ }).tap();
      await p.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
      await c.close();
    });
  }

  // A link of megabytes (a hostile page's, or one pasted wrong) once trapped the game at the start
  // or when followed; it reaches the game cut to one letter more than the longest code.
  await check('a link of megabytes is refused as a challenge, at the start and when followed, and a code still opens', async () => {
    const code = challengeLink.slice(challengeLink.indexOf('#defi=') + '#defi='.length);
    const { context: c, page: p } = await newPhone(browser, 'huge link');
    await c.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } })));
    expect(await open(p, base, `?tick=${TICK}#defi=${'%20'.repeat(600000)}`) === 'playing', 'the game did not start with a link of 1.8 M characters');
    expect(!(await dump(p)).fields.challengeShown, 'a challenge opened from the link of spaces');
    // A real code with letters after it: cut, it is still too long, and refused.
    await p.evaluate((hash) => { location.hash = hash; }, `defi=${code}${'A'.repeat(1800000)}`);
    await p.waitForTimeout(500);
    expect(await p.evaluate(() => document.documentElement.dataset.state) === 'playing', 'the game stopped on a long link');
    expect(!(await dump(p)).fields.challengeShown, 'a challenge opened from a code with letters after it');
    await p.evaluate((hash) => { location.hash = hash; }, `defi=${code}`);
    await until(p, 'the challenge grid', async () => (await dump(p)).fields.challengeShown);
    await c.close();
  });

  await check('« Comme le système » follows a light system, and high contrast marks the states with shapes', async () => {
    const { context: c, page: p } = await newPhone(browser, 'look', { colorScheme: 'light' });
    await c.addInitScript(() => {
      localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1,
        values: { FirstOpen: 1, settingsTheme: 2, settingsPalette: 1 } }));
    });
    expect(await open(p, base) === 'playing', 'the game did not start');
    const look = await p.evaluate(() => ({ marks: document.getElementById('stage').dataset.marks,
      background: getComputedStyle(document.body).backgroundColor }));
    expect(look.marks === '1', `the stage does not mark the states: ${look.marks}`);
    // contrast_light's background, #E8EBEF.
    expect(look.background === 'rgb(232, 235, 239)', `the page is not in the light theme: ${look.background}`);
    await c.close();
  });

  await check('a screen reader has dialogs, a radio group of sizes, keys with their state and the news', async () => {
    const { context: c, page: p } = await newPhone(browser, 'reader');
    await c.addInitScript(() => {
      if (!localStorage.getItem('kestrum-settings'))
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
    });
    expect(await open(p, base) === 'playing', 'the game did not start');
    const tree = async () => p.locator('body').ariaSnapshot();
    // The size selector: a radio group of four, the chosen one checked (Tab reaches them: above).
    const sizes = p.getByRole('radiogroup', { name: 'Taille de la grille' });
    expect(await sizes.getByRole('radio').count() === 4, `sizes: ${await tree()}`);
    expect(await sizes.getByRole('radio', { name: '6 lettres', checked: true }).count() === 1, 'the chosen size is not checked');
    // The record as a dialog: only its content in the tree, the focus in it, and back on ▮.
    await p.getByRole('button', { name: 'Statistiques' }).focus();
    await p.keyboard.press('Enter');
    await until(p, 'the record', () => p.getByRole('dialog').count().then((n) => n === 1));
    const open_ = await tree();
    expect(/- dialog "Statistiques"/.test(open_), `no dialog named « Statistiques »: ${open_}`);
    for (const outside of ['Réglages', 'Valider', 'ligne 1, colonne 1', 'Taille de la grille'])
      expect(!open_.includes(outside), `« ${outside} » is in the tree under the dialog:\n${open_}`);
    expect(await p.evaluate(() => !!document.activeElement.closest('[role="dialog"]')), 'the focus is not in the dialog');
    await p.keyboard.press('Escape');
    await until(p, 'the record closed', () => p.getByRole('dialog').count().then((n) => n === 0));
    expect(await p.evaluate(() => document.activeElement && document.activeElement.dataset.name) === 'stats_btn',
           'the focus did not come back to ▮');
    // Typing takes that focus off: Enter after a letter and ⌫ typed is the game's « OK » (an
    // empty row, refused), not a press of ▮ opening the record again.
    await p.evaluate(() => { window.__heard = []; });
    await p.keyboard.press('a');
    await p.keyboard.press('Backspace');
    await p.keyboard.press('Enter');
    await until(p, 'the typed Enter refused as OK', () => p.evaluate(() => window.__heard.some((t) => /Pas assez de lettres/.test(t))));
    expect(await p.getByRole('dialog').count() === 0, 'Enter after typing pressed ▮ again');
    await until(p, 'the notice gone', async () => !(await present(p, 'notice')), 5000);
    // A refused row is told with its reason; after a row, keys say the state of their letter.
    await p.evaluate(() => { window.__heard = []; });
    await tapKey(p, 'Valider');
    await until(p, 'the refusal told', () => p.evaluate(() => window.__heard.some((t) => /Pas assez de lettres/.test(t))));
    // The refused row shakes; typing waits for it to settle.
    await until(p, 'the notice gone', async () => !(await present(p, 'notice')), 5000);
    const word = (await dump(p)).fields.word_oft_day;
    const other = guessesOf(word)[0];
    await typeWord(p, other.slice(1));
    const absent = [...other].find((l) => !word.includes(l));
    const placed = [...other].find((l, i) => i > 0 && word[i] === l);
    await until(p, 'keys named with their state', async () =>
      (!absent || await p.getByRole('button', { name: `${absent}, absente`, exact: true }).count() === 1) &&
      (!placed || await p.getByRole('button', { name: `${placed}, bien placée`, exact: true }).count() === 1), 15000);
    expect(absent || placed, `${other} against ${word} names no state`);
    // The end of a game won is told in « a 6-letter game is won by taps » above.
    await c.close();
  });

  // The record at the three phone shapes: one table a reader goes through, the charts across (the
  // day's first), the lines and the bars' rows down, every heading cell named; axe finds nothing.
  for (const [width, height] of [[390, 844], [320, 568], [844, 390]]) {
    await check(`at ${width}x${height} with ▮ open the record reads as one table of charts and rows, its headings named`, async () => {
      const { context: c, page: p } = await newPhone(browser, `record ${width}`, { viewport: { width, height } });
      // Four games of 6 letters (3 won: one on row 1, two on row 3), five in all; one day won on row 2.
      await c.addInitScript(() => {
        if (!localStorage.getItem('kestrum-settings'))
          localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: {
            FirstOpen: 1, statsWin6: 3, statsLoose6: 1, statsStreak6: 2, statsBestStreak6: 3,
            statsWinRow1_6: 1, statsWinRow3_6: 2, statsTotalGames: 5, statsTotalWins: 4,
            statsTotalStreak: 2, statsTotalBestStreak: 3, dailyStatsPlayed: 1, dailyStatsWon: 1,
            dailyStatsWinRow2: 1 } }));
      });
      expect(await open(p, base) === 'playing', 'the game did not start');
      await p.getByRole('button', { name: 'Statistiques' }).tap();
      const dialog = p.getByRole('dialog', { name: 'Statistiques' });
      await until(p, 'the record', () => dialog.count().then((n) => n === 1));
      const tree = await dialog.ariaSnapshot();
      const table = dialog.getByRole('table');
      expect(await table.count() === 1, `the record is not one table:\n${tree}`);
      const rows = await table.getByRole('row').evaluateAll((trs) =>
        trs.map((tr) => [...tr.cells].map((cell) => `${cell.tagName} ${cell.textContent}`)));
      const wins = (n) => `${n} victoire${n > 1 ? 's' : ''}`;
      const want = [['TH Statistiques', 'TH Mot du jour', 'TH 6 lettres', 'TH Toutes tailles'],
                    ['TH Parties', 'TD 1', 'TD 4', 'TD 5'],
                    ['TH Gagnées', 'TD 100\u202f%', 'TD 75\u202f%', 'TD 80\u202f%'],
                    ['TH Série', 'TD 0', 'TD 2', 'TD 2'],
                    ['TH Record', 'TD 0', 'TD 3', 'TD 3'],
                    ['TH 1 essai', `TD ${wins(0)}`, `TD ${wins(1)}`, `TD ${wins(1)}`],
                    ['TH 2 essais', `TD ${wins(1)}`, `TD ${wins(0)}`, `TD ${wins(0)}`],
                    ['TH 3 essais', `TD ${wins(0)}`, `TD ${wins(2)}`, `TD ${wins(2)}`],
                    ...[4, 5, 6].map((r) => [`TH ${r} essais`, `TD ${wins(0)}`, `TD ${wins(0)}`, `TD ${wins(0)}`]),
                    ['TH Perdues', 'TD 0 partie', 'TD 1 partie', 'TD 1 partie']];
      expect(JSON.stringify(rows) === JSON.stringify(want), `the record's table: ${JSON.stringify(rows)}\n${tree}`);
      // The reader meets the headers as headers: « 3 essais » then « 2 victoires » under « 6 lettres ».
      for (const name of ['Mot du jour', '6 lettres', 'Toutes tailles'])
        expect(await table.getByRole('columnheader', { name, exact: true }).count() === 1, `no column « ${name} »:\n${tree}`);
      for (const name of ['Parties', 'Gagnées', 'Série', 'Record', '1 essai', '3 essais', 'Perdues'])
        expect(await table.getByRole('rowheader', { name, exact: true }).count() === 1, `no row « ${name} »:\n${tree}`);
      // What the charts draw is not read a second time beside the table.
      expect(!/Parties\u00a0: 4|Parties : 4/.test(tree) && !/- img/.test(tree), `the drawn charts are read besides the table:\n${tree}`);
      if (axeSource) {
        await p.addScriptTag({ content: axeSource });
        const found = await p.evaluate(async () => {
          const result = await window.axe.run('[role="dialog"]');
          return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        });
        expect(found.length === 0, `axe on the record: ${found.join('; ')}`);
      } else {
        console.log('     (axe-core is not installed in tests/web: npm ci there to check the record with it)');
      }
      await c.close();
    });
  }

  // The analysis at the three phone shapes: a second board whose tiles a reader hears with their
  // states, its texts at 12 CSS pixels or more, all of it on screen, « Fermer » its way out.
  for (const [width, height] of [[320, 568], [390, 844], [844, 390]]) {
    await check(`at ${width}x${height} the analysis reads each row's tiles with their states, on screen, in text of 12 px or more`, async () => {
      const { context: c, page: p } = await newPhone(browser, `analysis ${width}`, { viewport: { width, height } });
      await c.addInitScript(() => {
        if (!localStorage.getItem('kestrum-settings'))
          localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
      });
      expect(await open(p, base) === 'playing', 'the game did not start');
      const word = (await dump(p)).fields.word_oft_day;
      const others = guessesOf(word);
      const rows = [others[0], others[Math.floor(others.length / 2)], word];
      for (const row of rows) {
        await typeWord(p, row.slice(1));
        await p.waitForTimeout(400 * row.length + 300);
      }
      await until(p, 'the win panel', () => present(p, 'win_canvas'), 15000);
      await p.getByRole('button', { name: 'Analyse de la partie', exact: true }).tap();
      const dialog = p.getByRole('dialog', { name: 'Analyse de la partie' });
      await until(p, 'the analysis', () => dialog.getByText(/^il restait 1 mot/).count().then((n) => n === 1), 15000);
      expect(!(await present(p, 'win_canvas')), 'the end panel stays beside the analysis');
      const tree = await dialog.ariaSnapshot();
      // Each row's tiles, named with the states the grid gave them.
      const states = { 2: 'bien placée', 1: 'ailleurs dans le mot', 0: 'absente' };
      for (let r = 0; r < rows.length; r++) {
        const score = Array(word.length).fill(0);
        const left = [...word];
        for (let i = 0; i < word.length; i++) if (rows[r][i] === word[i]) { score[i] = 2; left[i] = null; }
        for (let i = 0; i < word.length; i++) {
          if (score[i] === 2) continue;
          const at = left.indexOf(rows[r][i]);
          if (at >= 0) { score[i] = 1; left[at] = null; }
        }
        for (let i = 0; i < word.length; i++) {
          const name = `ligne ${r + 1}, colonne ${i + 1} : ${rows[r][i]}, ${states[score[i]]}`;
          expect(await dialog.getByRole('img', { name, exact: true }).count() === 1, `no tile « ${name} »:\n${tree}`);
        }
      }
      expect(await dialog.getByRole('img', { name: /^ligne \d, colonne \d : / }).count() === rows.length * word.length,
             `tiles other than the rows played:\n${tree}`);
      expect(await dialog.getByText(/^il restait /).count() === rows.length, `not a line of counts a row:\n${tree}`);
      // What shows of it: on screen, and no text under 12 CSS pixels.
      const faults = await p.evaluate(() => {
        const stage = document.getElementById('stage');
        const scale = stage.getBoundingClientRect().width / stage.offsetWidth;
        const out = [];
        for (const el of document.querySelectorAll('#stage [data-name^="analyse_"]')) {
          if (!el.getClientRects().length) continue;
          const r = el.getBoundingClientRect();
          if (r.left < -1 || r.top < -1 || r.right > innerWidth + 1 || r.bottom > innerHeight + 1)
            out.push(`${el.dataset.name} off screen`);
          if (!el.textContent.trim()) continue;
          const range = document.createRange();
          range.selectNodeContents(el);
          const t = range.getBoundingClientRect();
          if (t.left < -1 || t.right > innerWidth + 1) out.push(`${el.dataset.name}: its text off screen`);
          const px = parseFloat(getComputedStyle(el).fontSize) * scale;
          if (px < 12) out.push(`${el.dataset.name} at ${px.toFixed(1)} px`);
        }
        return out;
      });
      expect(faults.length === 0, faults.join('; '));
      if (screenshots) await p.screenshot({ path: path.join(screenshots, `phone-analysis-${width}x${height}.png`) });
      // « Fermer » brings the end panel back.
      await dialog.getByRole('button', { name: 'Fermer', exact: true }).tap();
      await until(p, 'the end panel again', () => present(p, 'win_canvas'));
      expect(!(await present(p, 'analyse_canvas')), 'the analysis is still there');
      await c.close();
    });
  }

  await check('the browser\'s manners: no log without ?log=1, « Installer » from the install prompt, a buzz on a refused row', async () => {
    const seed = () => {
      if (!localStorage.getItem('kestrum-settings'))
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
      window.__buzzes = [];
      navigator.vibrate = (ms) => { window.__buzzes.push(ms); return true; };
    };
    for (const [query, logs] of [['', false], ['&log=1', true]]) {
      const { context: c, page: p } = await newPhone(browser, `log ${logs}`);
      await c.addInitScript(seed);
      const said = [];
      p.on('console', (m) => said.push(m.text()));
      expect(await open(p, base, `?tick=${TICK}${query}`) === 'playing', 'the game did not start');
      await p.waitForTimeout(300);
      const word = (await dump(p)).fields.word_oft_day;
      const named = said.some((t) => t.includes(word));
      expect(named === logs, `${logs ? 'no' : 'a'} log naming the hidden word in the console with « ${query} »: ${said.join(' | ')}`);
      if (!logs) {
        // No prompt offered: no install control. Once the browser offers one: « Installer », which prompts.
        expect(await p.getByRole('button', { name: /boutique|Installer/ }).count() === 0, 'an install control with no prompt');
        await p.evaluate(() => {
          window.__prompted = 0;
          const e = new Event('beforeinstallprompt', { cancelable: true });
          e.prompt = () => { window.__prompted++; return Promise.resolve(); };
          e.userChoice = Promise.resolve({ outcome: 'dismissed' });
          window.dispatchEvent(e);
        });
        await until(p, '« Installer »', () => p.getByRole('button', { name: 'Installer', exact: true }).count().then((n) => n === 1));
        await p.getByRole('button', { name: 'Installer', exact: true }).tap();
        await until(p, 'the prompt', () => p.evaluate(() => window.__prompted === 1));
        expect(await p.evaluate(() => window.__prompted) === 1, 'the install prompt was not shown');
        // A refused row shakes, and the phone buzzes.
        await tapKey(p, 'Valider');
        await until(p, 'a buzz', () => p.evaluate(() => window.__buzzes.length === 1));
      }
      await c.close();
    }
    // With reduced motion, no buzz and the row does not move.
    const { context: c, page: p } = await newPhone(browser, 'still', { reducedMotion: 'reduce' });
    await c.addInitScript(seed);
    expect(await open(p, base) === 'playing', 'the game did not start');
    // Where the row's last tile is drawn, in canvas units (to a rounding of the scene's figures).
    const place = () => p.locator('[data-name="Button (5)"]').evaluate((el) => {
      const [x, y] = /translate\(([-\d.]+)px, ([-\d.]+)px\)/.exec(el.style.transform).slice(1).map(Number);
      return { x, y };
    });
    const before = await place();
    await tapKey(p, 'Valider');
    await until(p, 'the refusal', () => present(p, 'notice'));
    for (let i = 0; i < 10; i++) {
      const now = await place();
      expect(Math.abs(now.x - before.x) < 0.5 && Math.abs(now.y - before.y) < 0.5,
             `the refused row moved under reduced motion: ${JSON.stringify(before)} then ${JSON.stringify(now)}`);
      await p.waitForTimeout(40);
    }
    expect(await p.evaluate(() => window.__buzzes.length) === 0, 'a buzz under reduced motion');
    await c.close();
  });

  // A row that is not the word: the next row shows the letters found in place as hints, drawn on
  // the blank tile (outlined), named « indice », and never told as a result in the live region.
  const PHONE_SHAPES = [['portrait', 390, 844], ['small', 320, 568], ['landscape', 844, 390]];
  for (const [shape, width, height] of PHONE_SHAPES) {
    await check(`at ${width}x${height} (${shape}) the hints of the next row look like hints and are not told as results`, async () => {
      const { context: c, page: p } = await newPhone(browser, `hints ${shape}`, { viewport: { width, height } });
      await c.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } })));
      expect(await open(p, base) === 'playing', 'the game did not start');
      const hidden = (await dump(p)).fields.word_oft_day;
      const row = guessesOf(hidden)[0];
      await typeWord(p, row.slice(1));
      await until(p, 'the hints of row 2', async () => (await tileNames(p)).some((n) => /^ligne 2, .*, indice$/.test(n)), 15000);
      await p.waitForTimeout(300);
      const names = await tileNames(p);
      const second = names.slice(6, 12);
      expect(second[0] === `ligne 2, colonne 1 : ${hidden[0]}, indice`, `the given letter of row 2: ${second[0]}`);
      for (let k = 0; k < 6; k++) {
        if (row[k] !== hidden[k] || k === 0) continue;
        expect(second[k] === `ligne 2, colonne ${k + 1} : ${hidden[k]}, indice`, `column ${k + 1} of row 2: ${second[k]}`);
      }
      expect(!names.some((n) => /^ligne 2, .*bien placée/.test(n)), `a hint is named as a result: ${second}`);
      // Drawn on the blank tile's fill, with an outline: not the fill of a well-placed letter.
      const look = await p.evaluate(() => {
        const fill = (name) => getComputedStyle(document.querySelector(`[data-name="${name}"]`)).backgroundColor;
        const hint = document.querySelector('[data-name="Button (9)"]');
        return { hint: fill('Button (9)'), blank: fill('Button (19)'), found: fill('Button (0)'),
                 outlined: hint.hasAttribute('data-hint') && getComputedStyle(hint).outlineStyle !== 'none' };
      });
      expect(look.hint === look.blank && look.hint !== look.found, `a hint is filled ${look.hint}, blank ${look.blank}, found ${look.found}`);
      expect(look.outlined, 'a hint has no outline');
      const heard = await p.evaluate(() => window.__heard);
      expect(heard.some((t) => t.includes('ligne 1, colonne 1')), `the first row was not told: ${heard}`);
      expect(!heard.some((t) => /indice|ligne 2/.test(t)), `the live region told the hints: ${heard}`);
      await c.close();
    });
  }

  // The board says when a grid is played in hard mode, on the line under it, whole on screen; a
  // finished free-play grid keeps « Nouvelle grille » beside « Résultat » once its panel is closed.
  for (const [shape, width, height] of PHONE_SHAPES) {
    await check(`at ${width}x${height} (${shape}) the hard mode is marked under the grid, and « Nouvelle grille » is beside « Résultat »`, async () => {
      const { context: c, page: p } = await newPhone(browser, `hard ${shape}`, { viewport: { width, height } });
      await c.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1, settingsHardMode: 1 } })));
      expect(await open(p, base) === 'playing', 'the game did not start');
      const line = p.locator('[data-name="txt"]');
      expect(await line.textContent() === 'Partie libre · 6 lettres · mode difficile', `the line under the grid: ${await line.textContent()}`);
      const box = await line.boundingBox();
      const fits = await line.evaluate((e) => e.scrollWidth <= e.clientWidth + 1 && e.scrollHeight <= e.clientHeight + 1);
      expect(box && box.x >= 0 && box.x + box.width <= width && fits, `the mark does not fit on screen: ${JSON.stringify(box)}`);
      const hidden = (await dump(p)).fields.word_oft_day;
      await typeWord(p, hidden.slice(1));
      await until(p, 'the win panel', () => present(p, 'win_canvas'), 15000);
      await p.locator('[data-name="win_canvas"]').tap();
      await until(p, 'the panel closed', async () => !(await present(p, 'win_canvas')));
      expect(await line.textContent() === 'Trouvé en 1 essai', `the line under a finished grid: ${await line.textContent()}`);
      const result = await p.getByRole('button', { name: 'Résultat', exact: true }).boundingBox();
      // The one beside « Résultat », named as ↻ is, and worded.
      const next = p.getByRole('button', { name: 'Nouvelle grille', exact: true }).filter({ hasText: 'Nouvelle grille' });
      const nextBox = await next.boundingBox();
      const share = await p.getByRole('button', { name: 'Partager', exact: true }).boundingBox();
      expect(result && nextBox && share, '« Résultat », « Nouvelle grille » or « Partager » is missing');
      const middle = (b) => b.y + b.height / 2;
      expect(Math.abs(middle(nextBox) - middle(result)) < 1 && Math.abs(middle(share) - middle(result)) < 1,
             `not on one line: ${JSON.stringify([result, nextBox, share])}`);
      expect(result.x + result.width <= nextBox.x && nextBox.x + nextBox.width <= share.x && share.x + share.width <= width,
             `not side by side on screen: ${JSON.stringify([result, nextBox, share])}`);
      expect(nextBox.width >= 44 && nextBox.height >= 44, `« Nouvelle grille » is ${nextBox.width}x${nextBox.height}`);
      if (screenshots) await p.screenshot({ path: path.join(screenshots, `phone-finished-${shape}.png`) });
      await next.tap();
      await until(p, 'a new grid', async () => (await dump(p)).fields.current_row === 0 && (await tileNames(p))[1].endsWith(': vide'));
      expect(!(await present(p, 'result_btn')), '« Résultat » stays over a new grid');
      expect(await line.textContent() === 'Partie libre · 6 lettres · mode difficile', `the new grid's line: ${await line.textContent()}`);
      await c.close();
    });
  }

  // A physical keyboard never surprises: accented letters type their letter, a function key types
  // nothing, the arrows leave the size alone while letters are typed (and move it once the row is
  // empty), and the first Tab lands on a control the player sees.
  for (const [shape, width, height] of PHONE_SHAPES) {
    await check(`at ${width}x${height} (${shape}) é and ç type, F1 does not, ← → keep a row under way, the first Tab is seen`, async () => {
      const { context: c, page: p } = await newPhone(browser, `keys ${shape}`, { viewport: { width, height } });
      await c.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } })));
      expect(await open(p, base) === 'playing', 'the game did not start');
      await p.keyboard.press('Tab');
      const first = await p.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(() => {
        const el = document.activeElement;
        drawn(el && el !== document.body ? { name: el.dataset.name, seen: el.getClientRects().length > 0 } : null);
      }))));
      expect(first && first.seen, `the first Tab landed on ${JSON.stringify(first)}`);
      await p.keyboard.press('Escape');
      const row = async () => (await tileNames(p)).slice(1, 6).map((n) => n.split(' : ')[1]).join(',');
      // A French keyboard's letters, as the browser reports them.
      const cdp = await c.newCDPSession(p);
      for (const letter of ['é', 'ç']) {
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: letter, text: letter, unmodifiedText: letter });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: letter });
      }
      await cdp.detach();
      await until(p, 'é and ç typed', async () => (await row()).startsWith('E,C,'));
      await p.keyboard.press('F1');
      for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowRight']) await p.keyboard.press(key);
      await p.waitForTimeout(600);
      const kept = await dump(p);
      expect(kept.fields.word_size === 6 && kept.fields.current_col === 3,
        `with letters typed the keys changed the grid: ${kept.fields.word_size} letters, column ${kept.fields.current_col} (row ${await row()})`);
      expect((await row()).startsWith('E,C,vide'), `the row after F1 and the arrows: ${await row()}`);
      for (let k = 0; k < 2; k++) await p.keyboard.press('Backspace');
      await until(p, 'the row erased', async () => (await dump(p)).fields.current_col === 1);
      await p.keyboard.press('ArrowRight');
      await until(p, 'the next size once the row is empty', async () => (await dump(p)).fields.word_size === 7);
      await c.close();
    });
  }

  // Rules anyone can leave, by taps or the keyboard alone, their page dots on the page; the
  // tutorial skipped as a player who knows the game would.
  for (const [shape, width, height] of PHONE_SHAPES) {
    await check(`at ${width}x${height} (${shape}) the rules close by « Suivant », « Fermer », the keyboard and a tap outside, and the tutorial is skipped`, async () => {
      const { context: c, page: p } = await newPhone(browser, `rules ${shape}`, { viewport: { width, height } });
      expect(await open(p, base) === 'playing', 'the game did not start');
      expect((await dump(p)).screen === 'Tuto', 'a first visit does not open the tutorial');
      await p.waitForTimeout(300);
      // The lit dot is drawn inside the page, and nothing covers it.
      const dots = await p.evaluate(() => {
        const lit = document.querySelector('#stage .page-dots span.lit');
        const page = document.querySelector('[data-name="page_0"]');
        if (!lit || !page) return 'no dots or no page';
        const d = lit.getBoundingClientRect(), r = page.getBoundingClientRect();
        const holder = lit.parentElement;
        holder.style.pointerEvents = 'auto';
        const top = document.elementFromPoint(d.left + d.width / 2, d.top + d.height / 2);
        holder.style.pointerEvents = '';
        if (d.left < r.left || d.right > r.right || d.top < r.top || d.bottom > r.bottom) return 'the dots are outside the page';
        return top === lit ? '' : `the lit dot is under ${top && top.dataset.name}`;
      });
      expect(dots === '', dots);
      const rules = p.getByRole('dialog', { name: 'Règles du jeu' });
      // A tap above the card: the first launch's rules, which lead into the tutorial, stay.
      const tapAboveTheCard = async () => {
        // The page in view: the carousel's others lie off the screen beside it.
        const page = await p.evaluate(() => {
          const pages = [...document.querySelectorAll('#stage .role-carousel_page')];
          const r = pages.map((e) => e.getBoundingClientRect()).find((b) => b.left >= 0 && b.right <= innerWidth);
          return r ? { x: r.left + r.width / 2, top: r.top } : null;
        });
        expect(page && page.top > 4, `no room above the card: ${JSON.stringify(page)}`);
        await p.touchscreen.tap(page.x, page.top / 2);
        await p.waitForTimeout(500);
      };
      await tapAboveTheCard();
      expect(await present(p, 'scrollObj') && (await dump(p)).screen === 'Tuto', 'a tap beside the first rules closed them');
      const readToTheEnd = async () => {
        for (let i = 0; i < 8 && await present(p, 'scrollObj'); i++) {
          const next = rules.getByRole('button', { name: /^(Suivant|C’est parti\s!)$/ });
          await next.tap();
          await p.waitForTimeout(500);
        }
        expect(!(await present(p, 'scrollObj')), '« Suivant » never closed the rules');
      };
      if (shape === 'portrait') {
        await rules.getByRole('button', { name: 'Passer le tutoriel' }).tap();
      } else {
        await readToTheEnd();
        expect((await dump(p)).screen === 'Tuto', 'the tutorial ended with its rules');
        await p.getByRole('button', { name: 'Passer le tutoriel' }).tap();
      }
      await until(p, 'the main screen', async () => (await dump(p)).screen === 'SampleScene');
      expect((await storedValues(p)).FirstOpen === 1, 'skipping the tutorial did not store FirstOpen');

      // From « ? »: read to the end, on the last page « C'est parti ! ».
      const help = p.getByRole('button', { name: 'Règles du jeu' });
      await help.tap();
      await until(p, 'the rules', () => present(p, 'scrollObj'));
      const names = await rules.getByRole('button').evaluateAll((bs) => bs.map((b) => b.getAttribute('aria-label') || b.textContent));
      expect(names.includes('Fermer') && names.includes('Suivant'), `the rules' dialog holds ${names}`);
      await readToTheEnd();
      // « Fermer » from the first page.
      await help.tap();
      await until(p, 'the rules', () => present(p, 'scrollObj'));
      await rules.getByRole('button', { name: 'Fermer' }).tap();
      await until(p, 'the rules closed by « Fermer »', async () => !(await present(p, 'scrollObj')));
      // Opened from « ? », a tap outside the card closes them.
      await help.tap();
      await until(p, 'the rules', () => present(p, 'scrollObj'));
      await tapAboveTheCard();
      await until(p, 'the rules closed by a tap outside the card', async () => !(await present(p, 'scrollObj')));
      // The keyboard alone: Tab to « Suivant », Enter to the end.
      await help.tap();
      await until(p, 'the rules', () => present(p, 'scrollObj'));
      for (let i = 0; i < 4; i++) {
        await p.keyboard.press('Tab');
        if (await p.evaluate(() => document.activeElement && document.activeElement.dataset.name) === 'rules_next') break;
      }
      for (let i = 0; i < 8 && await present(p, 'scrollObj'); i++) {
        await p.keyboard.press('Enter');
        await p.waitForTimeout(500);
      }
      expect(!(await present(p, 'scrollObj')), 'Tab and Enter never closed the rules');
      await c.close();
    });
  }

  // The scene takes the screen's shape: no band above or below it, the keyboard at the bottom in
  // portrait, thumb-sized keys and controls (their hit areas), none overlapping, no text running
  // out of its box. Each size is also taken in the dark and the light theme for docs/.
  const SHAPES = [['portrait', 390, 844], ['small', 320, 568], ['landscape', 844, 390], ['tablet', 820, 1180]];
  for (const [shape, width, height] of SHAPES) {
    await check(`at ${width}x${height} (${shape}) the scene fills the screen with thumb-sized targets`, async () => {
      const { context: c, page: p } = await newPhone(browser, shape, { viewport: { width, height } });
      await c.addInitScript(() => {
        if (!localStorage.getItem('kestrum-settings'))
          localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
      });
      expect(await open(p, base) === 'playing', 'the game did not start');
      await p.waitForTimeout(300);
      const m = await p.evaluate(() => {
        const box = (el) => {
          const r = el.getBoundingClientRect();
          const [hw, hh] = (el.dataset.hit || '').split(',').map(Number);
          const w = parseFloat(el.style.width), h = parseFloat(el.style.height);
          const sx = hw ? hw / w : 1, sy = hh ? hh / h : 1;
          return { name: el.getAttribute('aria-label') || el.dataset.name, role: el.className,
                   left: r.left + r.width * (1 - sx) / 2, right: r.right - r.width * (1 - sx) / 2,
                   top: r.top + r.height * (1 - sy) / 2, bottom: r.bottom - r.height * (1 - sy) / 2,
                   drawnHeight: r.height };
        };
        const stage = document.getElementById('stage').getBoundingClientRect();
        const buttons = [...document.querySelectorAll('#stage button.obj, #stage [role="radio"]')]
          .filter((el) => el.getClientRects().length > 0);
        // The text's own box (a range over it) against its element's.
        const overflowing = [...document.querySelectorAll('#stage .obj')].filter((el) => {
          if (!el.textContent.trim()) return false;
          const range = document.createRange();
          range.selectNodeContents(el);
          const t = range.getBoundingClientRect(), r = el.getBoundingClientRect();
          return t.left < r.left - 1 || t.right > r.right + 1 || t.top < r.top - 1 || t.bottom > r.bottom + 1;
        }).map((el) => el.dataset.name);
        return { stage: { top: stage.top, bottom: stage.bottom, left: stage.left, right: stage.right },
                 viewport: { width: innerWidth, height: innerHeight },
                 controls: buttons.map(box), overflowing };
      });
      const { stage, viewport } = m;
      expect(stage.top <= 8 && stage.bottom >= viewport.height - 8,
             `bands above or below the scene: ${JSON.stringify(stage)} in ${JSON.stringify(viewport)}`);
      const keys = m.controls.filter((k) => k.role.includes('role-key'));
      expect(keys.length === 28, `${keys.length} keys`);
      const landscape = width > height;
      const keyHeight = landscape ? 36 : 48;
      const short = keys.filter((k) => k.drawnHeight < keyHeight);
      expect(!short.length, `keys under ${keyHeight} px: ${short.map((k) => `${k.name} ${k.drawnHeight.toFixed(1)}`)}`);
      if (!landscape) {
        // A phone's keyboard spans the screen; a tablet's keeps the keys' size, centred.
        const phone = width < 600;
        const bottom = Math.max(...keys.map((k) => k.bottom));
        expect(viewport.height - bottom <= 24, `the keyboard ends ${(viewport.height - bottom).toFixed(1)} px above the bottom`);
        const spread = Math.max(...keys.map((k) => k.right)) - Math.min(...keys.map((k) => k.left));
        expect(!phone || spread >= viewport.width - 16, `the keyboard spans ${spread.toFixed(0)} of ${viewport.width} px`);
      }
      // The controls a player can reach: those on the screen (the selector's far items scroll).
      const reachable = m.controls.filter((k) => k.right > 0 && k.left < viewport.width);
      // Letter keys share the width ten to a row: their rule is their height, above.
      const small = reachable.filter((k) => !(k.role.includes('role-key') && /^[A-Z](,|$)/.test(k.name)))
        .filter((k) => !k.role.includes('role-selector_item') || k.left >= 0 && k.right <= viewport.width)
        .filter((k) => k.right - k.left < 44 - 0.5 || k.bottom - k.top < 44 - 0.5);
      expect(!small.length, `controls under 44 x 44 px: ${small.map((k) => `${k.name} ${(k.right - k.left).toFixed(1)}x${(k.bottom - k.top).toFixed(1)}`)}`);
      const overlaps = [];
      for (let i = 0; i < reachable.length; i++) {
        for (let j = i + 1; j < reachable.length; j++) {
          const a = reachable[i], b = reachable[j];
          if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
              Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5) overlaps.push(`${a.name} / ${b.name}`);
        }
      }
      expect(!overlaps.length, `controls overlapping: ${overlaps.join(', ')}`);
      expect(!m.overflowing.length, `text out of its box: ${m.overflowing.join(', ')}`);
      if (screenshots) {
        await p.screenshot({ path: path.join(screenshots, `screenshot-phone-${shape}-dark.png`) });
        await p.evaluate(() => {
          const saved = JSON.parse(localStorage.getItem('kestrum-settings'));
          saved.values.settingsTheme = 1;
          localStorage.setItem('kestrum-settings', JSON.stringify(saved));
        });
        await p.reload();
        await p.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
        await p.waitForTimeout(300);
        await p.screenshot({ path: path.join(screenshots, `screenshot-phone-${shape}-light.png`) });
      }
      await c.close();
    });
  }

  // A first visit played with the keyboard alone: Escape leaves the rules for the help bubbles,
  // and each bubble's lines (the colours of the row just revealed, the word to type next) stay
  // inside their card at each size, none cut at its sides.
  for (const [shape, width, height] of SHAPES.slice(0, 3)) {
    await check(`at ${width}x${height} (${shape}) every help bubble of the tutorial holds its text`, async () => {
      const { context: c, page: p } = await newPhone(browser, `tutorial ${shape}`, { viewport: { width, height } });
      expect(await open(p, base) === 'playing', 'the game did not start');
      await until(p, 'the rules', () => present(p, 'scrollObj'));
      await p.keyboard.press('Escape');
      const cut = [];
      for (const [bubble, word] of [['aide_0', 'LONDIR'], ['aide_1', 'OURSES'], ['aide_2', 'ONJOUR']]) {
        await until(p, bubble, () => present(p, bubble));
        await p.waitForTimeout(600);
        cut.push(...await p.locator(`[data-name="${bubble}"]`).evaluate((el, name) => {
          const range = document.createRange();
          range.selectNodeContents(el);
          const t = range.getBoundingClientRect(), r = el.getBoundingClientRect();
          return t.left < r.left - 1 || t.right > r.right + 1 || t.top < r.top - 1 || t.bottom > r.bottom + 1
            ? [`${name}: text ${t.left.toFixed(0)}..${t.right.toFixed(0)} x ${t.top.toFixed(0)}..${t.bottom.toFixed(0)}, ` +
               `card ${r.left.toFixed(0)}..${r.right.toFixed(0)} x ${r.top.toFixed(0)}..${r.bottom.toFixed(0)}`] : [];
        }, bubble));
        await p.keyboard.type(word.toLowerCase());
        await p.keyboard.press('Enter');
      }
      await until(p, 'the tutorial won', () => present(p, 'win_canvas'));
      expect(!cut.length, `help bubbles cut: ${cut.join('; ')}`);
      await c.close();
    });
  }

  // Thumbs and eyes at the three phone shapes: every press area 44 x 44 CSS px or more (letter
  // keys: 44 high) and every text 12 px or more, on the main screen and over it the record and the
  // settings; the four sizes on screen whichever is chosen; a refused row's notice over no tile,
  // control or text. The record's three charts keep their lines (and at 320 px their headings)
  // under 12 px: three across a 320-pixel phone leave a chart 88 px, too narrow for « Gagnées :
  // 88 % » at 12 px.
  const UNDER_12_PX = /^stats_(day|size|all)_(lines|title)$/;
  for (const [width, height] of [[390, 844], [320, 568], [844, 390]]) {
    await check(`at ${width}x${height} every press area and text is big enough and a notice covers nothing`, async () => {
      const { context: c, page: p } = await newPhone(browser, `sizes ${width}x${height}`, { viewport: { width, height } });
      await c.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } })));
      expect(await open(p, base) === 'playing', 'the game did not start');
      await p.waitForTimeout(300);
      const tooSmall = () => p.evaluate((allowed) => {
        const scope = document.querySelector('#stage [role="dialog"]:not([inert])') || document.getElementById('stage');
        const seen = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
        const onScreen = (b) => b.right > 0 && b.left < innerWidth && b.bottom > 0 && b.top < innerHeight;
        const areas = [...scope.querySelectorAll('button.obj, [role="radio"]')].filter(seen).map((el) => {
          const b = el.getBoundingClientRect();
          const [hw, hh] = (el.dataset.hit || '').split(',').map(Number);
          const w = parseFloat(el.style.width), h = parseFloat(el.style.height);
          const letter = el.classList.contains('role-key') && /^[A-Z](,|$)/.test(el.getAttribute('aria-label') || '');
          return { n: el.dataset.name, w: b.width * (hw ? hw / w : 1), h: b.height * (hh ? hh / h : 1), letter, on: onScreen(b) };
        }).filter((a) => a.on && (a.h < 44 - 0.5 || (!a.letter && a.w < 44 - 0.5)));
        const texts = [...scope.querySelectorAll('.obj')].filter((el) => seen(el) && el.textContent.trim() && el.offsetHeight > 0)
          .map((el) => ({ n: el.dataset.name, px: parseFloat(getComputedStyle(el).fontSize) * el.getBoundingClientRect().height / el.offsetHeight }))
          .filter((t) => t.px < 12 - 0.05 && !new RegExp(allowed).test(t.n));
        return [...areas.map((a) => `${a.n} ${a.w.toFixed(0)}x${a.h.toFixed(0)}`), ...texts.map((t) => `${t.n} ${t.px.toFixed(1)} px`)];
      }, UNDER_12_PX.source);
      for (const [what, opener] of [['main screen', null], ['record', 'stats_btn'], ['settings', 'settings_btn']]) {
        if (opener) {
          await p.locator(`[data-name="${opener}"]`).tap();
          await p.waitForTimeout(400);
        }
        const small = await tooSmall();
        expect(!small.length, `${what}: too small: ${small.join(', ')}`);
        if (opener) {
          await p.keyboard.press('Escape');
          await p.waitForTimeout(400);
        }
      }
      // Each size chosen in turn by a tap on it, the four on screen.
      const sizes = p.getByRole('radiogroup');
      for (const size of ['9', '8', '6']) {
        const item = await sizes.getByRole('radio', { name: `${size} lettres` }).boundingBox();
        await p.touchscreen.tap(item.x + item.width / 2, item.y + item.height / 2);
        await p.waitForTimeout(700);
        expect(await sizes.getByRole('radio', { name: `${size} lettres`, checked: true }).count() === 1,
               `the tap did not choose ${size} lettres`);
        const off = await p.evaluate(() => [...document.querySelectorAll('#stage [role="radio"]')].filter((el) => {
          const b = el.getBoundingClientRect();
          return b.left < -0.5 || b.right > innerWidth + 0.5;
        }).map((el) => el.getAttribute('aria-label')));
        expect(!off.length, `with ${size} lettres chosen, off screen: ${off.join(', ')}`);
      }
      // A refused row: its notice lies over nothing seen.
      await typeWord(p, 'ZZZZZ');
      await p.waitForTimeout(300);
      const covered = await p.evaluate(() => {
        const notice = document.querySelector('#stage .role-notice');
        if (!notice || !notice.getClientRects().length || !notice.textContent.trim()) return ['no notice shown'];
        const n = notice.getBoundingClientRect();
        return [...document.querySelectorAll('#stage .obj')].filter((el) => el !== notice && el.getClientRects().length &&
            (el.classList.contains('role-tile') || el.tagName === 'BUTTON' || el.getAttribute('role') === 'radio' || el.textContent.trim()) &&
            !el.classList.contains('role-grid') && !el.classList.contains('role-keyboard') && !el.contains(notice))
          .filter((el) => {
            const b = el.getBoundingClientRect();
            return Math.min(b.right, n.right) - Math.max(b.left, n.left) > 0.5 && Math.min(b.bottom, n.bottom) - Math.max(b.top, n.top) > 0.5;
          }).map((el) => el.dataset.name);
      });
      expect(!covered.length, `the notice covers ${covered.join(', ')}`);
      await c.close();
    });
  }

  // The guess list comes as the first grid's slice, then whole once the board is drawn: a row
  // typed and validated while the rest is on its way (a slow network, the rest held back) is
  // checked at once against its slice, as the whole list would check it, and the whole list
  // changes nothing of it when it comes.
  const guesses = fs.readFileSync(path.join(__dirname, '..', '..', 'data', 'dicoProposer'), 'utf8').split('\n');
  // (The second case opens without the guess of the first grid's slice, ?guess=no: its opening
  // asks for it and the page opens the game again once it is in.)
  for (const [what, rowOf, accepted, query] of [
    ['a word of the list is accepted', (word) => guesses.find((w) => w.length === 6 && w[0] === word[0] && w !== word), true, ''],
    ['a row outside the list is refused', (word) => `${word[0]}ZZZZZ`, false, '&guess=no'],
  ]) {
    await check(`on a slow network, a row validated before the rest of the list arrives is checked from its slice: ${what}`, async () => {
      const { context: c, page: p } = await newPhone(browser, `slow network, ${what}`);
      await c.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } })));
      const cdp = await c.newCDPSession(p);
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 80, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await c.route('**/data/dicoProposer.txt', async (route) => { await held; await route.continue(); });
      // The game's log tells when the row is played; the console has it with ?log=1.
      await p.goto(`${base}?tick=${TICK}&log=1${query}`);
      await p.waitForFunction(() => document.documentElement.dataset.state === 'board', null, { timeout: 30000 });
      expect(await openings(p) === (query ? 2 : 1), `opened ${await openings(p)} times`);
      const word = (await dump(p)).fields.word_oft_day;
      const row = rowOf(word);
      const turns = [];
      p.on('console', (m) => { if (m.type() === 'debug' && m.text().includes('Mot de row : ')) turns.push(m.text()); });
      const played = () => turns.some((t) => t.split('\n').some((line) => line.startsWith('Mot de row : ') && line.endsWith(` est : ${row}`)));
      await typeWord(p, row.slice(1));
      await until(p, 'the row validated from its slice', async () => played(), 15000);
      const checked = async () => {
        const state = (await dump(p)).fields;
        if (accepted) {
          expect(state.current_row === 1, `the row ${row} was not accepted: row ${state.current_row}`);
        } else {
          expect(state.current_row === 0, `the row ${row} was accepted: row ${state.current_row}`);
        }
      };
      await checked();
      if (!accepted) {
        const notice = await p.locator('[data-name="notice"]').innerText().catch(() => '');
        expect(/Mot inconnu/.test(notice), `no word-list refusal said: ${JSON.stringify(notice)}`);
      }
      expect(await p.evaluate(() => document.documentElement.dataset.state) === 'board', 'the whole list came before the row');
      release();
      await p.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
      await p.waitForTimeout(300);
      await checked();
      await c.close();
    });
  }

  // A first visit whose network goes away after the first board: the grid plays from its slice,
  // another size waits, and the list comes when the network is back.
  await check('a first visit cut off before the whole guess list plays a row from its slice, and takes the list when the network is back', async () => {
    const { context: c, page: p } = await newPhone(browser, 'cut off');
    await c.addInitScript(() => localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } })));
    let cut = true;
    await c.route('**/data/dicoProposer.txt', (route) => (cut ? route.abort('internetdisconnected') : route.continue()));
    await p.goto(`${base}?tick=${TICK}`);
    await p.waitForFunction(() => ['cut', 'failed'].includes(document.documentElement.dataset.state), null, { timeout: 30000 });
    expect(await p.evaluate(() => document.documentElement.dataset.state) === 'cut',
           `the page stopped: ${await p.locator('#fatal').innerText().catch(() => '')}`);
    const word = (await dump(p)).fields.word_oft_day;
    const [guess] = guessesOf(word);
    await typeWord(p, guess.slice(1));
    await until(p, 'the row accepted from the slice', async () => (await dump(p)).fields.current_row === 1, 15000);
    // Another size may need a slice not here: it waits for the list.
    await p.keyboard.press('ArrowRight');
    await p.waitForTimeout(300);
    expect((await dump(p)).fields.word_size === word.length, 'another size was opened without its slice');
    cut = false;
    await c.setOffline(true);
    await c.setOffline(false);
    await p.waitForFunction(() => document.documentElement.dataset.state === 'playing', null, { timeout: 30000 });
    // The arrow then reaches the game, which steps the size on (or keeps the grid under way).
    await p.waitForTimeout(300);
    const after = (await dump(p)).fields;
    expect(after.word_size === word.length + 1 || after.current_row === 1, `after the list: ${after.word_size} letters, row ${after.current_row}`);
    await c.close();
  });

  // The site's bundle of the first board's files (data.js, splitBundle), its file `url` given
  // `body` in place of its own.
  const bundleWith = (url, body) => {
    const bundle = fs.readFileSync(path.join(site, 'data', 'first.bundle'));
    const end = bundle.indexOf('\n\n');
    const lines = bundle.subarray(0, end).toString('ascii').split('\n');
    let at = end + 2;
    const parts = lines.slice(1).map((line) => {
      const [name, length] = [line.slice(0, line.lastIndexOf(' ')), Number(line.slice(line.lastIndexOf(' ') + 1))];
      const part = name === url ? Buffer.from(body) : bundle.subarray(at, at + length);
      at += length;
      return [name, part];
    });
    return Buffer.concat([Buffer.from(`${lines[0]}\n${parts.map(([name, part]) => `${name} ${part.length}\n`).join('')}\n`),
                          ...parts.map(([, part]) => part)]);
  };
  for (const [what, file, reply, fragment] of [
    ['missing word list', 'data/dicoProposer.txt', { status: 404, body: 'not found' }, 'data/dicoProposer.txt: cannot be loaded (HTTP 404)'],
    ['malformed word list', 'data/dicoProposer.txt', { status: 200, body: 'KESTRUM-WORDS 1\n0ABACA\n9X\n' }, 'data/dicoProposer.txt: line 3 is malformed'],
    ['word list that is not ASCII', 'data/dicoProposer.txt', { status: 200, body: 'KESTRUM-WORDS 1\n0MAIS\u00d4N\n' }, 'data/dicoProposer'],
    ['layout that is not JSON', 'data/first.bundle', { status: 200, body: bundleWith('data/layouts/SampleScene.json', '{"canvas": ') }, 'data/layouts/SampleScene.json'],
    ['malformed hidden-word list', 'data/first.bundle', { status: 200, body: bundleWith('data/dicoDeviner.txt', 'KESTRUM-WORDS 1\n0ABACA\n9X\n') }, 'data/dicoDeviner.txt: line 3 is malformed'],
    ['missing bundle of the first board', 'data/first.bundle', { status: 404, body: 'not found' }, 'data/first.bundle: cannot be loaded (HTTP 404)'],
    ['bundle cut short', 'data/first.bundle', { status: 200, body: bundleWith('data/layouts/wording.json', '').subarray(0, 2000) }, 'data/first.bundle: ends inside '],
    ['bundle that is not one', 'data/first.bundle', { status: 200, body: '{"canvas": ' }, 'data/first.bundle: is not a bundle'],
    ['malformed slice of the guess list', 'data/slices/dicoProposer/*', { status: 200, body: 'KESTRUM-WORDS 1\n0ABACA\n9X\n' }, 'line 3 is malformed'],
    ['slice holding a word of another size', 'data/slices/dicoProposer/*', { status: 200, body: 'KESTRUM-WORDS 1\n0ZZ\n0' }, 'is not a word of '],
  ]) {
    await check(`a ${what} shows one message naming the file`, async () => {
      const { context: c, page: p } = await newPhone(browser, what);
      await c.route(`**/${file}`, (route) => route.fulfill({ ...reply, contentType: 'text/plain' }));
      expect(await open(p, base) === 'failed', 'the game started anyway');
      const message = await p.locator('#fatal').innerText();
      expect(message.includes(fragment), `message: ${message}`);
      if (file.includes('*')) expect(/data\/slices\/dicoProposer\/[^ ]+\.txt/.test(message), `the slice is not named: ${message}`);
      expect(await p.locator('#fatal p').count() === 1, 'more than one message');
      await c.close();
    });
  }

  // The page's head compiles the game while the rest comes; a host that serves it under another
  // type (no streaming compilation then) still gets a game, and a game that cannot be fetched gets
  // one message naming it.
  await check('a game module served as another type still plays, and a missing one shows one message naming it', async () => {
    const wasm = fs.readFileSync(path.join(site, 'kestrum.wasm'));
    let { context: c, page: p } = await newPhone(browser, 'game module of another type');
    await c.route('**/kestrum.wasm', (route) => route.fulfill({ status: 200, body: wasm, contentType: 'application/octet-stream' }));
    expect(await open(p, base) === 'playing', 'the game did not open with its module served as application/octet-stream');
    await c.close();
    ({ context: c, page: p } = await newPhone(browser, 'missing game module'));
    await c.route('**/kestrum.wasm', (route) => route.fulfill({ status: 404, body: 'not found', contentType: 'text/plain' }));
    expect(await open(p, base) === 'failed', 'the game started anyway');
    const message = await p.locator('#fatal').innerText();
    expect(message.includes('le jeu ne se charge pas') && message.includes('kestrum.wasm: cannot be loaded (HTTP 404)'), `message: ${message}`);
    expect(await p.locator('#fatal p').count() === 1, 'more than one message');
    await c.close();
  });

  // The offline copy after a visit: a file missing from it comes from the host, and a new version of
  // the site (a new worker, its cache under a new name) reaches the player at the next visit but one,
  // a page opened without a query as well as with one, and then plays offline.
  await check('a file missing from the offline copy comes from the host, and a new version of the site replaces the copy', async () => {
    const copy = fs.mkdtempSync(path.join(require('os').tmpdir(), 'kestrum-site-'));
    fs.cpSync(site, copy, { recursive: true });
    const host = await serve(copy);
    const at = `http://127.0.0.1:${host.address().port}/`;
    const { context: c, page: p } = await newPhone(browser, 'new version');
    try {
      const cacheNames = () => p.evaluate(() => caches.keys());
      const served = (file) => p.evaluate((f) => fetch(f).then((r) => r.text()), file);
      // A file of the copy, with a text of its own (the style is in index.html).
      const aged = 'kestrum.js';
      const agedText = fs.readFileSync(path.join(copy, aged), 'utf8');
      expect(await open(p, at) === 'playing', 'the game did not start');
      await p.evaluate(() => navigator.serviceWorker.ready);
      await until(p, 'the service worker in control', () => p.evaluate(() => !!navigator.serviceWorker.controller));
      const [first] = await cacheNames();
      expect(await p.evaluate(async ([name, file]) => (await caches.open(name)).delete(file), [first, aged]), `${aged} was not in the copy`);
      expect(await open(p, at, '') === 'playing', 'the game did not start with a file missing from its copy');
      expect(await served(aged) === agedText, `${aged} missing from the copy did not come from the host`);

      const webManifest = fs.readFileSync(path.join(copy, 'manifest.webmanifest'), 'utf8');
      fs.appendFileSync(path.join(copy, aged), '\n/* the new version */\n');
      fs.appendFileSync(path.join(copy, 'manifest.webmanifest'), '\n');
      const worker = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
      expect(worker.includes(first), `sw.js does not name its cache ${first}`);
      fs.writeFileSync(path.join(copy, 'sw.js'), worker.replace(first, 'kestrum-the-new-version'));
      // The new version's manifest names it, as the build writes both.
      const manifest = JSON.parse(fs.readFileSync(path.join(copy, 'site.json'), 'utf8'));
      fs.writeFileSync(path.join(copy, 'site.json'), JSON.stringify({ ...manifest, version: 'the-new-version' }));
      const index = fs.readFileSync(path.join(copy, 'index.html'), 'utf8');
      fs.writeFileSync(path.join(copy, 'index.html'), index.replace('</body>', '<i id="new-version"></i></body>'));
      // This visit still gets the old copy; its worker sees the new one, which takes over once it
      // is cached. The page open meanwhile goes on with its own version's files (a late fetch, as
      // the whole guess list's on a slow first visit), until it reloads.
      expect(await open(p, at, '') === 'playing', 'the game did not start while the new version came');
      await p.evaluate(() => { window.__oldWorker = navigator.serviceWorker.controller; });
      await until(p, 'the new version cached and in control', async () =>
        (await cacheNames()).includes('kestrum-the-new-version') &&
        p.evaluate(() => !!navigator.serviceWorker.controller && navigator.serviceWorker.controller !== window.__oldWorker), 30000);
      expect((await cacheNames()).includes(first), 'the old copy was deleted under the page open on it');
      // (kestrum.js is no longer in the old copy, above: it comes from the host.)
      expect(await served('manifest.webmanifest') === webManifest, 'the page open on the old version got a file of the new version');
      for (const query of ['', `?tick=${TICK}`]) {
        expect(await open(p, at, query) === 'playing', `the new version did not start (${query || 'no query'})`);
        expect(await p.locator('#new-version').count() === 1, `the page is not the new version's (${query || 'no query'})`);
        expect((await served(aged)).includes('the new version'), `${aged} is not the new version's (${query || 'no query'})`);
      }
      // The old copy goes once no page is on it (a request of the page's gives the worker the time).
      await until(p, 'the old copy deleted once no page is on it', async () =>
        (await served('manifest.webmanifest')) && JSON.stringify(await cacheNames()) === '["kestrum-the-new-version"]', 30000);
      await c.setOffline(true);
      for (const query of ['', `?tick=${TICK}`]) {
        expect(await open(p, at, query) === 'playing', `the new version did not start offline (${query || 'no query'})`);
        expect(await p.locator('#new-version').count() === 1, `the page offline is not the new version's (${query || 'no query'})`);
      }
    } finally {
      await c.close();
      host.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });

  // A row accepted, then the page reloaded before its reveal is over: the game keeps a row, its
  // outcome and its record as the row is accepted, so a reload (or a closed tab) loses nothing.
  await check('a row accepted then the page reloaded during its reveal comes back accepted, a winning one won', async () => {
    const { context: c, page: p } = await newPhone(browser, 'reload in the reveal');
    await c.addInitScript(() => {
      if (!localStorage.getItem('kestrum-settings')) localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1 } }));
    });
    try {
      expect(await open(p, base, `?tick=${TICK + 7}`) === 'playing', 'the game did not start');
      const hidden = (await dump(p)).fields.word_oft_day;
      // Reloaded as soon as the board has taken the row, well inside its reveal (2.4 s).
      const acceptedThenReloaded = async (letters, row) => {
        await typeWord(p, letters);
        await until(p, `row ${row} accepted`, async () => (await dump(p)).fields.current_row === row, 5000);
        return open(p, base, `?tick=${TICK + 7}`);
      };
      expect(await acceptedThenReloaded(guessesOf(hidden)[0].slice(1), 1) === 'playing', 'the game did not start again');
      const fields = (await dump(p)).fields;
      expect(fields.word_oft_day === hidden && fields.current_row === 1, `the row was lost: row ${fields.current_row} of ${fields.word_oft_day}`);
      const first = (await tileNames(p)).slice(0, hidden.length);
      expect(first.every((t) => !/vide|indice/.test(t) && /, (bien placée|ailleurs|absente)/.test(t.slice(t.indexOf(':')))), `first row after the reload: ${first}`);
      expect(await acceptedThenReloaded(hidden.slice(1), 2) === 'playing', 'the game did not start a third time');
      const second = (await tileNames(p)).slice(hidden.length, 2 * hidden.length);
      expect(second.every((t) => /bien placée/.test(t)), `the winning row after the reload: ${second}`);
      expect((await dump(p)).fields.current_row === 2, 'the winning row was lost');
    } finally {
      await c.close();
    }
  });

  // « Jours passés » with no network: the list is the site's copy of the schedule and the store.
  await check('offline at 320x568, « Jours passés » opens from the record, scrolls by keys and by touch, and a past day won there is marked in it and counted in the record', async () => {
    const { context: c, page: p } = await newPhone(browser, 'past days', { viewport: { width: 320, height: 568 } });
    await c.addInitScript(watchShell);
    try {
      expect(await open(p, base) === 'playing', 'the game did not start');
      await p.evaluate(() => navigator.serviceWorker.ready);
      await until(p, 'the service worker in control', () => p.evaluate(() => !!navigator.serviceWorker.controller));
      await c.setOffline(true);
      expect(await open(p, base) === 'playing', 'the game did not start offline');
      await p.getByRole('button', { name: 'Statistiques', exact: true }).tap();
      await p.getByRole('button', { name: 'Jours passés', exact: true }).tap();
      // Each row is a control a screen reader presses, named with its number, date and state.
      const row = /^n°\s(\d+) — \S+ \d+(er)? \S+ \d{4} — (pas joué|en cours|gagné en \d( \(difficile\))?|perdu)$/;
      const rows = () => p.getByRole('button', { name: /^n°\s\d+ — / }).evaluateAll((bs) => bs.map((b) => b.getAttribute('aria-label')));
      const firstShown = async () => Number(row.exec((await rows())[0] || '')?.[1]);
      await until(p, 'the list', async () => (await rows()).length > 0);
      const days = (await dump(p)).fields.pastDays;
      expect(Array.isArray(days) && days.length > 7, `the past days: ${JSON.stringify(days)}`);
      const newest = days.length;
      const shown = await rows();
      expect(shown.length === 7 && shown.every((name) => row.test(name)), `the rows: ${shown.join(' | ')}`);
      expect(await firstShown() === newest, `the newest row is n° ${await firstShown()}, not yesterday's n° ${newest}`);
      for (const name of shown) {
        const box = await p.getByRole('button', { name, exact: true }).boundingBox();
        expect(box && box.y >= 0 && box.y + box.height <= 568 && box.x >= 0 && box.x + box.width <= 320, `${name} is off screen: ${JSON.stringify(box)}`);
      }
      if (screenshots) await p.screenshot({ path: path.join(screenshots, 'phone-past-days-320x568.png') });
      // The keyboard alone: the arrows move the rows, a row kept in sight.
      await p.keyboard.press('ArrowDown');
      await until(p, 'the rows moved down', async () => await firstShown() === newest - 6);
      // A screen reader is told which days the list shows now.
      await until(p, 'the move told', async () => (await p.evaluate(() => window.__heard))
        .some((said) => said.includes(`n°\u00a0${newest - 6} à ${newest - 12} · ${newest} jours`)));
      await p.keyboard.press('ArrowUp');
      await until(p, 'the rows moved back up', async () => await firstShown() === newest);
      // The wheel over the list turns it as the arrows do.
      const wheelAt = await p.locator('[data-name="past_day_3"]').boundingBox();
      await p.mouse.move(wheelAt.x + wheelAt.width / 2, wheelAt.y + wheelAt.height / 2);
      await p.mouse.wheel(0, 100);
      await until(p, 'the rows wheeled down', async () => await firstShown() === newest - 6);
      await p.waitForTimeout(200);
      await p.mouse.wheel(0, -100);
      await until(p, 'the rows wheeled back', async () => await firstShown() === newest);
      // A swipe up brings the older days, a swipe down the newer.
      const middle = `[data-name="past_day_3"]`;
      await swipe(p, middle, 0, -120);
      await until(p, 'the rows swiped down the list', async () => await firstShown() === newest - 6);
      await swipe(p, middle, 0, 120);
      await until(p, 'the rows swiped back', async () => await firstShown() === newest);
      expect(await present(p, 'past_days_canvas'), 'a swipe closed the list or opened a day');
      // A tap on the third row opens its day.
      const number = newest - 2;
      await p.getByRole('button', { name: new RegExp(`^n°\\s${number} — `) }).tap();
      await until(p, 'the past day', async () => !(await present(p, 'past_days_canvas')));
      const title = await p.locator('[data-name="daily_title"]').textContent();
      expect(title.startsWith(`Mot du jour n°\u00a0${number} — `), `the title: ${title}`);
      const hidden = (await dump(p)).fields.word_oft_day;
      await typeWord(p, hidden.slice(1));
      await until(p, 'the win panel', () => present(p, 'win_canvas'), 15000);
      if (screenshots) await p.screenshot({ path: path.join(screenshots, 'phone-past-day-won-320x568.png') });
      // The end panel leads back to the list, where the day is won.
      await p.getByRole('button', { name: 'Jours passés', exact: true }).tap();
      await until(p, 'the list again', () => present(p, 'past_days_canvas'));
      const marked = await rows();
      expect(marked.some((name) => name.startsWith(`n°\u00a0${number} — `) && name.endsWith('— gagné en 1')), `the day is not marked won: ${marked.join(' | ')}`);
      await p.keyboard.press('Escape');
      await until(p, 'the list closed', async () => !(await present(p, 'past_days_canvas')));
      // Back on the end panel it was opened over, closed in turn.
      expect(await present(p, 'win_canvas'), 'the end panel under the list is gone');
      await p.keyboard.press('Escape');
      await until(p, 'the end panel closed', async () => !(await present(p, 'win_canvas')));
      await p.getByRole('button', { name: 'Statistiques', exact: true }).tap();
      const lines = await p.locator('[data-name="stats_day_lines"]').textContent();
      expect(lines.includes('Jours passés\u00a0: 1 joué, 1 gagné'), `the record: ${lines}`);
    } finally {
      await c.setOffline(false);
      await c.close();
    }
  });

  // The on-screen keyboard in each of the player's keyboards (« Clavier »), tapped where it is
  // drawn: its keys stand in that keyboard's rows, and the letters tapped arrive in the row.
  const keyboards = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', 'tools', 'layouts', 'keyboards.json'), 'utf8')).keyboards;
  for (const keyboard of keyboards) {
    await check(`at 320x568 on ${keyboard.name}, the keys stand in its rows and a row tapped where they are drawn arrives letter by letter`, async () => {
      const { context: c, page: p } = await newPhone(browser, `keyboard ${keyboard.name}`, { viewport: { width: 320, height: 568 } });
      await c.addInitScript((value) => {
        localStorage.setItem('kestrum-settings', JSON.stringify({ 'kestrum-settings': 1, values: { FirstOpen: 1, settingsKeyboard: value } }));
      }, keyboard.value);
      try {
        expect(await open(p, base) === 'playing', 'the game did not start');
        const boxes = {};
        for (const letter of keyboard.rows.join('')) boxes[letter] = await p.getByRole('button', { name: keyName(letter) }).boundingBox();
        keyboard.rows.forEach((row, r) => {
          for (let i = 0; i < row.length; i++) {
            const b = boxes[row[i]];
            expect(b && b.x >= 0 && b.x + b.width <= 320 && b.y >= 0 && b.y + b.height <= 568, `${row[i]} is off screen: ${JSON.stringify(b)}`);
            const before = i > 0 ? boxes[row[i - 1]] : null;
            expect(!before || (Math.abs(before.y - b.y) < 1 && before.x + before.width <= b.x),
                   `row ${r + 1}: ${row[i - 1]} then ${row[i]} are not side by side`);
            const above = r > 0 ? boxes[keyboard.rows[r - 1][0]] : null;
            expect(!above || b.y >= above.y + above.height - 1, `${row[i]} is not under row ${r}`);
          }
        });
        const hidden = (await dump(p)).fields.word_oft_day;
        const guess = guessesOf(hidden)[0];
        for (let i = 1; i < guess.length; i++) {
          const b = boxes[guess[i]];
          const col = (await dump(p)).fields.current_col;
          await p.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
          await until(p, `${guess[i]} typed`, async () => (await dump(p)).fields.current_col === col + 1);
        }
        const typed = (await tileNames(p)).slice(0, guess.length).map((t) => (/ : ([A-Z])/.exec(t) || [])[1]).join('');
        expect(typed === guess, `tapped ${guess}, the row reads ${typed}`);
        const ok = await p.getByRole('button', { name: 'Valider', exact: true }).boundingBox();
        await p.touchscreen.tap(ok.x + ok.width / 2, ok.y + ok.height / 2);
        await until(p, 'the row accepted', async () => (await dump(p)).fields.current_row === 1);
      } finally {
        await c.close();
      }
    });
  }

  await browser.close();
  server.close();
  // The failing loads above are the point of their checks; every other page must stay quiet.
  const unexpected = consoleProblems.filter((line) => !/^(missing word list|malformed word list|word list that is not ASCII|layout that is not JSON|refused storage|damaged store|store of 2 MB|cut off|missing game module|missing bundle of the first board): .*(404|Failed to load)/.test(line));
  if (unexpected.length) {
    failures++;
    console.log(`FAIL no console error or warning in the run\n     ${unexpected.join('\n     ')}`);
  } else {
    passes++;
    console.log('ok   no console error or warning in the run');
  }
  // A closing count in the usual form, as the other test runners end.
  console.log(`web_test: ${passes} passed, ${failures} failed`);
  if (failures) {
    process.exit(1);
  }
}

main().catch((e) => {
  console.log(`web_test: ${e && e.stack || e}`);
  process.exit(1);
});
