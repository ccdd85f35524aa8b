//# allFunctionsCalledOnLoad
// @ts-check
// The game's store in the page's storage, and the one tab that writes it.
import {debug, note, phase, TEXTS} from './page.js';
import {forgetShell} from './shell.js';

export const STORE_KEY = 'kestrum-settings';
// The slices of the guess list the last grids used: the next visit fetches them with the data.
const SLICES_KEY = 'kestrum-slices';
const LOCK_NAME = 'kestrum-game';

/** @type {Storage | null} */
let storage = null;
try {
  storage = window.localStorage;
  storage.getItem(STORE_KEY);
} catch (e) {
  storage = null;
}

let refusalSaid = false;
/** @param {string} why */
function storageRefused(why) {
  if (refusalSaid) return;
  refusalSaid = true;
  debug('storage refused:', why);
  note(TEXTS.storageRefused, true);
}

export function readStore() {
  if (!storage) return '';
  try {
    return storage.getItem(STORE_KEY) || '';
  } catch (e) {
    return '';
  }
}

// The store's text is erased (the way out of a store the game cannot read).
export function eraseStore() {
  if (storage) storage.removeItem(STORE_KEY);
  forgetShell();
}
export const canErase = () => storage !== null;

// Storage that refuses a write is known before the first grid is lost (private browsing).
export function probeStorage() {
  try {
    if (!storage) throw new Error('no storage');
    storage.setItem(`${STORE_KEY}-probe`, '1');
    storage.removeItem(`${STORE_KEY}-probe`);
  } catch (e) {
    storageRefused(e.name || e.message);
  }
}

// Whether this tab writes: 'waiting' until its lock is known, then 'held' or 'refused'.
/** @type {'waiting' | 'held' | 'refused'} */
let lock = 'waiting';
/** @type {string | null} */
let waitingWrite = null;
export const lockHeld = () => lock === 'held';

// One commit of the game: the whole store in one value, so it is stored whole or not at all.
// Until this tab holds the lock the last commit waits, and it goes nowhere if another tab has it.
/** @param {string} text */
export function writeStore(text) {
  if (lock === 'refused') return false;
  if (lock === 'waiting') {
    waitingWrite = text;
    return true;
  }
  if (!storage) {
    storageRefused('no storage');
    return false;
  }
  try {
    storage.setItem(STORE_KEY, text);
    return true;
  } catch (e) {
    storageRefused(e.name || String(e));
    return false;
  }
}

/**
 * A slice of a sliced list, by the list's path, the words' size and their first letter's code.
 * @typedef {{list: string, size: number, letter: number}} Slice
 */
/** @param {Slice} slice */
export const sliceKey = ({list, size, letter}) => `${list}\u0000${size}\u0000${letter}`;

// The slices the first grid will likely need, fetched with the data: those of the last visit's
// last grids (kept as any stored value: read with care, and only what names a slice of a list
// that comes in slices is kept). The game guesses more before it opens (kestrum_guess_slices).
const RECENT_SLICES = 2;
/**
 * @param {(list: string) => boolean} sliced whether the list at a path comes in slices
 * @returns {Slice[]}
 */
export function readRecentSlices(sliced) {
  let kept = [];
  try {
    kept = JSON.parse(storage && storage.getItem(SLICES_KEY) || '[]');
  } catch (e) {
    kept = [];
  }
  return (Array.isArray(kept) ? kept : []).filter((s) => s && typeof s === 'object' &&
    typeof s.list === 'string' && sliced(s.list) && Number.isInteger(s.size) && s.size > 0 && s.size <= 64 &&
    Number.isInteger(s.letter) && s.letter > 0 && s.letter < 256).slice(0, RECENT_SLICES)
    .map(({list, size, letter}) => ({list, size, letter}));
}

// The game tells the slice of each grid it builds; the last ones are kept for the next visit,
// once this tab holds the lock (one tab writes).
/** @type {Slice[]} */
let recentSlices = [];
let recentSaid = '';
/**
 * @param {string} list
 * @param {number} size
 * @param {number} letter
 */
export function usedSlice(list, size, letter) {
  const used = {list, size, letter};
  recentSlices = [used, ...recentSlices.filter((s) => sliceKey(s) !== sliceKey(used))].slice(0, RECENT_SLICES);
  keepRecentSlices();
}
function keepRecentSlices() {
  const text = JSON.stringify(recentSlices);
  if (lock !== 'held' || !storage || text === recentSaid) return;
  try {
    storage.setItem(SLICES_KEY, text);
    recentSaid = text;
  } catch (e) {
    // Only a guess: the game's own store says when storage is refused.
  }
}

// Where the browser has no Web Locks (they exist only in secure contexts: a plain-http address,
// as a phone on the local network has it), the game's tabs ask each other on a channel: a tab that
// hears one that plays is turned away, and of two that ask at once the one that began first plays.
// A reload asks again for a moment, as the page it replaces goes.
const ROUND_MS = 150;
/** @returns {Promise<boolean>} */
function claimByChannel() {
  if (typeof BroadcastChannel !== 'function') return Promise.resolve(true);
  const channel = new BroadcastChannel(LOCK_NAME);
  const me = {at: performance.timeOrigin + performance.now(), id: Math.random()};
  /** @param {{at: number, id: number}} other */
  const first = (other) => me.at < other.at || (me.at === other.at && me.id < other.id);
  /** @type {'asking' | 'held' | 'refused'} */
  let state = 'asking';
  let answered = false;
  channel.addEventListener('message', (event) => {
    const message = event.data;
    if (!message || typeof message !== 'object') return;
    if (message.kind === 'who' && message.from && (state === 'held' || (state === 'asking' && first(message.from))))
      channel.postMessage({kind: 'here', to: message.from.id});
    if (message.kind === 'here' && message.to === me.id) answered = true;
  });
  return new Promise((resolve) => {
    const patience = performance.now() + 1500;
    const ask = () => {
      answered = false;
      channel.postMessage({kind: 'who', from: me});
      setTimeout(() => {
        if (!answered) {
          state = 'held';
          resolve(true);
        } else if (performance.now() >= patience) {
          state = 'refused';
          channel.close();
          resolve(false);
        } else {
          ask();
        }
      }, ROUND_MS);
    };
    ask();
  });
}

// One tab plays at a time: the second would overwrite the first one's grids.
/** @returns {Promise<boolean>} */
function requestLock() {
  if (!navigator.locks) return claimByChannel();
  return new Promise((resolve) => {
    const controller = new AbortController();
    let settled = false;
    // A reload may still hold the lock for a moment; a tab that keeps it gets the refusal.
    const patience = setTimeout(() => controller.abort(), 1500);
    navigator.locks.request(LOCK_NAME, {signal: controller.signal}, () => {
      clearTimeout(patience);
      settled = true;
      resolve(true);
      return new Promise(() => {});  // held until the page goes away
    }).catch(() => {
      if (!settled) resolve(false);
    });
  });
}

// Asks for this tab's lock: once held, the waiting commit and the recent slices are written; a
// refusal drops them. Resolves to whether this tab writes (false once the page has stopped).
export async function takeLock() {
  const held = await requestLock();
  // A page that stopped before it knew writes nothing more.
  if (phase.now === 'failed') return false;
  lock = held ? 'held' : 'refused';
  const text = waitingWrite;
  waitingWrite = null;
  if (held) {
    keepRecentSlices();
    if (text !== null) writeStore(text);
  }
  return held;
}
