//# allFunctionsCalledOnLoad
// @ts-check
// Kestrum in the browser: the page around the game compiled to WebAssembly (kestrum.js).
// (The line above asks Chromium to compile every function of this file as it arrives, off the
// page's thread, rather than each at its first call on it: nearly all of them run before the first
// board. Not for kestrum.js, most of whose functions never run and would hold its evaluation.
// Other browsers read a comment.)
//
// The game's C++ runs every rule, text and animation; the page only fetches the data (data.js,
// lists.js), keeps the store in the page's storage (store.js), feeds input to the game
// (input.js), draws the scene it describes (render.js) and lends it the browser's services
// (services.js). This module starts it all and moves the page's phase (page.js) on.
import {bridge, hasTrapped} from './bridge.js';
import {FetchError, fetchBytes, fetchFirstFiles, loadManifest, nextTask, shown, site} from './data.js';
import {listen} from './input.js';
import {fetchSlice, giveSlices, isSliced, loadRest, slicedLists} from './lists.js';
import {board, debug, fatal, gameLink, params, phase, TEXTS} from './page.js';
import {dialogUp, framesDrawn, run, wake, whenFirstBoard} from './render.js';
import {copy, flushLog, log, openLink, share} from './services.js';
import {canErase, eraseStore, lockHeld, probeStorage, readRecentSlices, readStore, sliceKey, STORE_KEY, takeLock,
        usedSlice, writeStore} from './store.js';

/**
 * @typedef {import('./bridge.js').Api} Api
 * @typedef {import('./store.js').Slice} Slice
 */

// With ?guess=no the page opens the game without guessing the first grids' slices (the tests
// reach the opening that asks for a slice and the one after it this way).
const guessing = params.get('guess') !== 'no';

// ---- the phase's moves --------------------------------------------------------------------------

// The game plays once its first board is drawn, the whole lists are in and this tab holds the
// lock; input that comes before waits, in order. Typing in the grid on the board goes on from the
// first board ('board', before the rest of the lists, and 'cut', while the network keeps it away):
// the grid's words are those of its slice, which the opening had, so a row is checked as the
// whole list would check it. What may need another slice (another size or grid, a panel's button,
// a key on a panel) waits for the whole list, and so does what comes after it.
let listsWhole = false;
let firstBoard = false;
// The game asked for a slice after its opening: a grid of a slice not here, whose typing waits too.
let strayed = false;
/** @type {{deliver: (game: Api) => void, typing: boolean}[]} */
let heldInput = [];
/** @type {Api | null} */
let api = null;

const typingGoesOn = () =>
  (phase.now === 'board' || phase.now === 'cut') && firstBoard && lockHeld() && !strayed && !dialogUp();

/**
 * @param {(game: Api) => void} deliver
 * @param {boolean} typing whether it only types in the grid on the board
 */
function whenPlaying(deliver, typing) {
  if (api && (phase.now === 'playing' || (typing && typingGoesOn() && !heldInput.length))) deliver(api);
  else heldInput.push({deliver, typing});
}
function giveHeld() {
  if (!api) return;
  while (heldInput.length && (phase.now === 'playing' || (heldInput[0].typing && typingGoesOn()))) {
    const next = /** @type {{deliver: (game: Api) => void}} */ (heldInput.shift());
    next.deliver(api);
  }
  wake();
}
// From the first of these a key pressed is drawn in the next frame, and a row typed can be
// checked: typing on the first board with no panel over it, or every input once the game plays.
let keyMarked = false;
function markFirstKey() {
  if (keyMarked || !(phase.now === 'playing' || typingGoesOn())) return;
  keyMarked = true;
  performance.mark('kestrum-first-key');
  performance.mark('kestrum-row');
}
function playIfReady() {
  if (!lockHeld() || !firstBoard || !api) return;
  if (listsWhole && !phase.to('playing') && phase.now !== 'playing') return;
  markFirstKey();
  giveHeld();
}

// The rest of the lists once the board is drawn. A network that goes away leaves the page cut
// off: it asks again when the browser says the network is back, and every few seconds (up to
// half a minute apart) meanwhile. Any other fault stops the page naming the file.
let restWait = 2000;
/**
 * @param {any} game
 * @param {Api} calls
 */
function fetchRest(game, calls) {
  loadRest(game, calls).then(() => {
    listsWhole = true;
    playIfReady();
  }, (e) => {
    if (!(e instanceof FetchError && e.network)) {
      fatal(TEXTS.fileMissing, e.message);
      return;
    }
    debug('cut off before the whole lists:', e.message);
    if (phase.now === 'board') phase.to('cut');
    playIfReady();
    let asked = false;
    const again = () => {
      if (asked || phase.now !== 'cut') return;
      asked = true;
      window.removeEventListener('online', again);
      fetchRest(game, calls);
    };
    window.addEventListener('online', again);
    setTimeout(again, restWait);
    restWait = Math.min(restWait * 2, 30000);
  });
}

// ---- start-up -----------------------------------------------------------------------------------

/** Everything the first board needs: every file but the lists that come in slices. */
function loadData() {
  return fetchFirstFiles(site.data.filter((file) => !file.rest));
}

// The module the page's head began compiling (index.html) is instantiated here. Where that
// compilation failed (a host that serves kestrum.wasm under another type refuses streaming) it is
// fetched and compiled whole; without it (no streaming compilation in this browser) the module
// script fetches and compiles its own.
/** @param {Record<string, unknown>} services */
function createGame(services) {
  /** @type {(e: unknown) => void} */
  let wasmFailed = () => {};
  /** @type {Promise<never>} */
  const wasmFailure = new Promise((resolve, reject) => { wasmFailed = reject; });
  wasmFailure.catch(() => {});
  const early = window.kestrumWasm ? {
    /**
     * @param {WebAssembly.Imports} imports
     * @param {(instance: WebAssembly.Instance, module: WebAssembly.Module) => void} done
     */
    instantiateWasm: (imports, done) => {
      /** @type {Promise<WebAssembly.Module>} */ (window.kestrumWasm)
        .catch(() => fetchBytes('kestrum.wasm').then((bytes) => WebAssembly.compile(/** @type {Uint8Array<ArrayBuffer>} */ (bytes))))
        .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled)))
        .catch(wasmFailed);
      return {};
    },
  } : {};
  const module = createKestrum({...early, locateFile: (/** @type {string} */ path) => path, ...services});
  module.catch(() => {});
  return Promise.race([module, wasmFailure]);
}

let openings = 0;

async function start() {
  // The game's module and this tab's lock need no manifest: they are under way while it comes.
  const module = createGame({
    print: log,
    printErr: log,
    kestrumStoreWrite: writeStore,
    kestrumShare: share,
    kestrumCopy: copy,
    kestrumOpen: openLink,
    kestrumWant: (/** @type {string} */ list, /** @type {number} */ size, /** @type {number} */ letter) => {
      if (phase.now === 'board' || phase.now === 'cut') strayed = true;
      fetchSlice(list, size, letter);
    },
    kestrumUsed: usedSlice,
  });
  module.catch(() => {});  // looked at once the data is in
  const lock = takeLock();
  try {
    await loadManifest();
  } catch (e) {
    fatal(TEXTS.fileMissing, e.message);
    return;
  }
  const data = loadData();
  const saved = readStore();
  const recent = guessing ? readRecentSlices(isSliced) : [];
  for (const {list, size, letter} of recent) fetchSlice(list, size, letter);
  // Every rejection is looked at below, whichever comes first.
  data.catch(() => {});
  // The lock is not waited for before the first board (asking for it takes the browser a round
  // trip of its own); the store's writes and the input wait for it, and a refusal stops the page.
  lock.then((held) => {
    if (phase.now === 'failed') return;
    if (!held) {
      fatal(TEXTS.otherTab, TEXTS.otherTabWhat);
      return;
    }
    playIfReady();
  });
  let files, game;
  try {
    files = await data;
    performance.mark('kestrum-data');
  } catch (e) {
    fatal(TEXTS.fileMissing, e.message);
    return;
  }
  try {
    game = await module;
    performance.mark('kestrum-module');
  } catch (e) {
    fatal(TEXTS.notInThisBrowser, String(e.message || e));
    return;
  }
  game.FS.mkdirTree('/data/layouts');
  game.FS.mkdirTree('/home');
  for (const {file, bytes} of files) game.FS.writeFile(file.path, bytes);
  performance.mark('kestrum-files');

  const calls = bridge(game);
  const tick = Number(params.get('tick'));
  const room = board.getBoundingClientRect();
  const options = {
    resources: '/data',
    dataDir: '/home',
    startTick: Number.isInteger(tick) && tick > 0 ? tick >>> 0 : (Date.now() >>> 0),
    fixedTick: Number.isInteger(tick) && tick > 0,
    shareLink: location.origin + location.pathname,
    // What follows "#": a friend's challenge, "defi=CODE".
    link: gameLink(),
    // « Comme le système » in the settings follows this.
    systemLight: !!(window.matchMedia && window.matchMedia('(prefers-color-scheme: light)').matches),
    // The canvas takes the shape of the page's room from the first frame on.
    screenWidth: room.width,
    screenHeight: room.height,
    store: saved,
    storeLabel: `the browser's storage ("${STORE_KEY}")`,
    slicedLists: slicedLists().map((file) => ({path: file.path, count: file.count})),
  };
  probeStorage();
  // The slices the page expects the first grid to need go in before the opening. An opening
  // whose first grid needs a slice not given yet says which (2): the page fetches it and opens
  // the game again, until one has all it asked for.
  try {
    for (const file of slicedLists()) calls.expect(file.path, file.count || 0);
    const guess = [...recent];
    const guessed = guessing ? calls.guess(options.resources, options.store, options.startTick, options.link) : '[]';
    for (const slice of JSON.parse(guessed || '[]')) {
      if (!guess.some((s) => sliceKey(s) === sliceKey(slice))) guess.push(slice);
    }
    await giveSlices(game, calls, guess, true);
  } catch (e) {
    fatal(TEXTS.fileMissing, e.message);
    return;
  }
  openings++;
  let opened = calls.open(JSON.stringify(options));
  for (let round = 0; opened === 2 && round < 4; round++) {
    try {
      await giveSlices(game, calls, JSON.parse(calls.wanted()), false);
    } catch (e) {
      fatal(TEXTS.fileMissing, e.message);
      return;
    }
    openings++;
    opened = calls.open(JSON.stringify(options));
  }
  flushLog(calls.log());
  const erase = {
    label: TEXTS.eraseAndRestart,
    run: () => {
      eraseStore();
      location.reload();
    },
  };
  if (hasTrapped()) {
    // The game stopped reading what it was given: a stored text is the one thing of the player's.
    if (saved && canErase()) fatal(TEXTS.stopped, document.querySelector('#fatal code')?.textContent || '', erase);
    return;
  }
  if (opened !== 0) {
    const message = opened === 2 ? `the start-up keeps asking for slices: ${calls.wanted()}` : calls.error();
    const damagedStore = message.startsWith(options.storeLabel);
    fatal(TEXTS.cannotStart, shown(message), damagedStore && canErase() ? erase : null);
    return;
  }
  performance.mark('kestrum-open');
  // The first frame in a task of its own: the opening and the first board's drawing would be one
  // long task of the page's thread (a key pressed meanwhile waits for it all; index.html keeps it).
  await nextTask();
  if (!phase.to('board')) return;
  api = calls;
  listen(calls, whenPlaying);
  phase.onChange(() => giveHeld());
  whenFirstBoard(() => {
    firstBoard = true;
    playIfReady();
  });
  calls.focus(document.visibilityState === 'visible' ? 1 : 0);
  run(calls, `${options.screenWidth}x${options.screenHeight}`);
  listsWhole = slicedLists().length === 0;
  if (!listsWhole) fetchRest(game, calls);

  if ('serviceWorker' in navigator && params.get('offline') !== 'no') {
    navigator.serviceWorker.register('sw.js').catch((e) => debug('no offline copy:', e.message));
  }
}

// What the tests and benchmarks read.
window.kestrumPage = {
  get frames() { return framesDrawn(); },
  // How many times the game was opened before its first board (1 when the slices were guessed).
  get openings() { return openings; },
  get running() { return phase.running; },
  // The screen and its fields as the headless game dumps them.
  dump: () => (api ? JSON.parse(api.fields()) : null),
  // How the game opens a link (services.js), as the page's one script holds it.
  openLink,
};

start().catch((e) => fatal(TEXTS.cannotStart, String(e && e.message || e)));
