//# allFunctionsCalledOnLoad
// @ts-check
// The word lists that come in slices: the guess list's words of one size and first letter, the
// slices the first grids need before the opening, and the whole list once the board is drawn.
import {fetchFile, nextTask, shown, showAs, site} from './data.js';

/**
 * @typedef {import('./data.js').DataFile} DataFile
 * @typedef {import('./data.js').Fetched} Fetched
 * @typedef {import('./store.js').Slice} Slice
 * @typedef {import('./bridge.js').Api} Api
 */

// The lists that come in slices (known once the manifest is read).
/** @returns {DataFile[]} */
export const slicedLists = () => site.data.filter((file) => file.slices);
/** @param {string} list */
export const isSliced = (list) => slicedLists().some((file) => file.path === list);

// A slice's name, as build_site.py names it: "7B", or "7-49" for a first character that is not a
// letter.
/**
 * @param {number} size
 * @param {number} letter
 */
const sliceName = (size, letter) =>
  (letter >= 65 && letter <= 90 ? `${size}${String.fromCharCode(letter)}` : `${size}-${letter}`);

// A slice's fetch, started once: the game asks for it (kestrumWant) as soon as its start-up finds
// it missing, and the page awaits it when that start-up ends. Null for a slice the site does not
// have (no word of that size and letter).
/** @type {Map<string, Promise<Fetched>>} */
const sliceFetches = new Map();
/**
 * @param {string} list
 * @param {number} size
 * @param {number} letter
 * @returns {Promise<Fetched> | null}
 */
export function fetchSlice(list, size, letter) {
  const file = slicedLists().find((f) => f.path === list);
  const name = sliceName(size, letter);
  if (!file || !file.slices || !file.slices.names.includes(name)) return null;
  const key = `${list}\u0000${name}`;
  let fetched = sliceFetches.get(key);
  if (!fetched) {
    const slice = {url: `${file.slices.url}${name}.txt`, path: `${file.slices.path}${name}`, words: true};
    showAs(slice.path, slice.url);
    fetched = fetchFile(slice);
    fetched.catch(() => {});  // looked at where the slice is given
    sliceFetches.set(key, fetched);
  }
  return fetched;
}

/**
 * Hands the game the slices an opening asked for, or (`guessed`) those the page expects it to ask
 * for: a guessed slice that cannot be fetched is left out (the opening that asks for it says so).
 * @param {any} game the module (its file system)
 * @param {Api} api
 * @param {Slice[]} wanted
 * @param {boolean} guessed
 */
export async function giveSlices(game, api, wanted, guessed) {
  await Promise.all(wanted.map(async ({list, size, letter}) => {
    const fetched = fetchSlice(list, size, letter);
    if (!fetched) {
      // An empty slice, as the whole list would give.
      if (api.addSlice(list, size, letter, '') !== 0) throw new Error(shown(api.error()));
      return;
    }
    let got;
    try {
      got = await fetched;
    } catch (e) {
      if (guessed) return;
      throw e;
    }
    const {file: slice, bytes} = got;
    game.FS.mkdirTree(slice.path.slice(0, slice.path.lastIndexOf('/')));
    game.FS.writeFile(slice.path, bytes);
    if (api.addSlice(list, size, letter, slice.path) !== 0) throw new Error(shown(api.error()));
  }));
}

/** @type {Set<string>} */
const completed = new Set();
/**
 * The rest of each sliced list, once the first board is drawn: each whole list takes the place of
 * its slices. A list the game refuses rejects with the file's name, as at start-up; a fetch that
 * fails rejects with a FetchError, and a later call fetches what is still missing.
 * @param {any} game
 * @param {Api} api
 */
export async function loadRest(game, api) {
  for (const file of slicedLists()) {
    if (completed.has(file.path)) continue;
    const {bytes} = await fetchFile(file);
    // Its decoding and the game's reading of it, each a task of its own.
    await nextTask();
    game.FS.writeFile(file.path, bytes);
    if (api.complete(file.path) !== 0) throw new Error(shown(api.error()));
    completed.add(file.path);
  }
  performance.mark('kestrum-lists');
}
