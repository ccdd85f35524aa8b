//# allFunctionsCalledOnLoad
// @ts-check
// The game's files: the site's manifest (site.json, written by build_site.py), the fetches, and
// the word lists' decoding. Word lists come encoded (see decodeWords) and are given to the game as
// the plain lists it reads.

/**
 * A file the page fetches into the game's file system: its URL, the game's path, whether it is an
 * encoded word list, and for a list that also comes in slices, its entry count and its slices.
 * A file of the first board comes in the site's bundle (`bundled`), under its own URL.
 * @typedef {{url: string, path: string, words?: boolean, rest?: boolean, bundled?: boolean, count?: number,
 *            slices?: {url: string, path: string, names: string[]}}} DataFile
 * @typedef {{version: string, bundle?: string, data: DataFile[], files: string[]}} Manifest
 * @typedef {{file: DataFile, bytes: Uint8Array}} Fetched
 */

const WORDS_MAGIC = 'KESTRUM-WORDS 1\n';

// A fetch that failed: `network` when no answer came (the network may come back), not when the
// host answered with an error.
export class FetchError extends Error {
  /**
   * @param {string} message
   * @param {boolean} network
   */
  constructor(message, network) {
    super(message);
    this.network = network;
  }
}

/**
 * @param {string} url
 * @returns {Promise<Uint8Array>}
 */
export async function fetchBytes(url) {
  let response;
  try {
    response = await fetch(url);
  } catch (e) {
    throw new FetchError(`${url}: cannot be loaded (${e.message || 'network error'})`, true);
  }
  if (!response.ok) throw new FetchError(`${url}: cannot be loaded (HTTP ${response.status})`, false);
  try {
    return new Uint8Array(await response.arrayBuffer());
  } catch (e) {
    // The network went away in the middle of the file.
    throw new FetchError(`${url}: cannot be loaded (${e.message || 'network error'})`, true);
  }
}

/**
 * Resolves in a task of its own, next in line: the work before it and after it are two tasks of
 * the page's thread, not one long one (a key pressed meanwhile waits for a task to end).
 * @returns {Promise<void>}
 */
export const nextTask = () => new Promise((resolve) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => resolve();
  channel.port2.postMessage(0);
});

/** @type {Manifest} */
export const site = {version: '', data: [], files: []};

// The site's manifest, fetched while the page is read (index.html preloads it).
export async function loadManifest() {
  const bytes = await fetchBytes('site.json');
  let read;
  try {
    read = JSON.parse(new TextDecoder().decode(bytes));
  } catch (e) {
    throw new Error(`site.json: is not JSON (${e.message})`);
  }
  if (!read || typeof read.version !== 'string' || !Array.isArray(read.data) || !Array.isArray(read.files))
    throw new Error('site.json: is not the site\'s manifest');
  Object.assign(site, read);
  for (const file of site.data) shownAs.set(file.path, file.url);
}

// A word list is sent sorted and front-coded: after a header line, each line is one digit, the
// number of leading letters it shares with the previous word, then the rest of the word. It is
// decoded byte by byte into the plain list the game reads.
const MAGIC = new TextEncoder().encode(WORDS_MAGIC);
/**
 * @param {string} url
 * @param {Uint8Array} bytes
 */
export function decodeWords(url, bytes) {
  if (bytes.length < MAGIC.length || MAGIC.some((b, i) => bytes[i] !== b))
    throw new Error(`${url}: is not an encoded word list`);
  let out = new Uint8Array(bytes.length * 3);
  let length = 0;
  let word = new Uint8Array(64);
  let wordLength = 0;
  let line = 2;
  for (let i = MAGIC.length; i <= bytes.length;) {
    const shared = bytes[i] - 48;
    if (!(shared >= 0 && shared <= 9) || shared > wordLength) throw new Error(`${url}: line ${line} is malformed`);
    wordLength = shared;
    let j = i + 1;
    while (j < bytes.length && bytes[j] !== 10) {
      if (wordLength === word.length) {
        const longer = new Uint8Array(word.length * 2);
        longer.set(word);
        word = longer;
      }
      word[wordLength++] = bytes[j++];
    }
    if (length + wordLength + 1 > out.length) {
      const larger = new Uint8Array((length + wordLength + 1) * 2);
      larger.set(out.subarray(0, length));
      out = larger;
    }
    if (line > 2) out[length++] = 10;
    out.set(word.subarray(0, wordLength), length);
    length += wordLength;
    line++;
    i = j + 1;
  }
  return out.subarray(0, length);
}

/**
 * @param {DataFile} file
 * @returns {Promise<Fetched>}
 */
export async function fetchFile(file) {
  const bytes = await fetchBytes(file.url);
  return {file, bytes: file.words ? decodeWords(file.url, bytes) : bytes};
}

// The first board's files come in one bundle (build_site.py, bundle_bytes): a header line, one
// line a file (its URL and its length in bytes), a blank line, then their bytes in that order.
const BUNDLE_MAGIC = new TextEncoder().encode('KESTRUM-BUNDLE 1\n');
/**
 * The files of a bundle by their URLs, each a view of its bytes.
 * @param {string} url
 * @param {Uint8Array} bytes
 * @returns {Map<string, Uint8Array>}
 */
export function splitBundle(url, bytes) {
  if (bytes.length < BUNDLE_MAGIC.length || BUNDLE_MAGIC.some((b, i) => bytes[i] !== b))
    throw new Error(`${url}: is not a bundle of the game's files`);
  let end = BUNDLE_MAGIC.length;
  while (end < bytes.length && !(bytes[end] === 10 && bytes[end - 1] === 10)) end++;
  if (end >= bytes.length) throw new Error(`${url}: its list of files does not end`);
  const lines = new TextDecoder().decode(bytes.subarray(BUNDLE_MAGIC.length, end - 1)).split('\n');
  /** @type {Map<string, Uint8Array>} */
  const files = new Map();
  let at = end + 1;
  lines.forEach((line, i) => {
    const space = line.lastIndexOf(' ');
    const length = Number(line.slice(space + 1));
    if (space <= 0 || !/^[0-9]+$/.test(line.slice(space + 1)) || files.has(line.slice(0, space)))
      throw new Error(`${url}: line ${i + 2} is malformed`);
    if (at + length > bytes.length) throw new Error(`${url}: ends inside ${line.slice(0, space)}`);
    files.set(line.slice(0, space), bytes.subarray(at, at + length));
    at += length;
  });
  if (at !== bytes.length) throw new Error(`${url}: has bytes after its last file`);
  return files;
}

/**
 * The files of the first board: from the site's bundle, and any not bundled fetched each apart.
 * @param {DataFile[]} files
 * @returns {Promise<Fetched[]>}
 */
export async function fetchFirstFiles(files) {
  const apart = Promise.all(files.filter((file) => !file.bundled).map(fetchFile));
  apart.catch(() => {});  // looked at below
  const bundled = files.filter((file) => file.bundled);
  /** @type {Fetched[]} */
  const got = [];
  if (bundled.length) {
    const url = site.bundle || '';
    const parts = splitBundle(url, await fetchBytes(url));
    for (const file of bundled) {
      const bytes = parts.get(file.url);
      if (!bytes) throw new Error(`${url}: has no ${file.url}`);
      got.push({file, bytes: file.words ? decodeWords(file.url, bytes) : bytes});
    }
  }
  return [...got, ...await apart];
}

// The game names the files of its file system; the page names them as the site serves them.
/** @type {Map<string, string>} */
const shownAs = new Map();
/**
 * @param {string} path
 * @param {string} url
 */
export function showAs(path, url) { shownAs.set(path, url); }
/**
 * A message of the game's, with the site's names of its files.
 * @param {string} message
 */
export function shown(message) {
  let text = message;
  // The longest paths first, so that no path is replaced inside a longer one.
  for (const [path, url] of [...shownAs].sort((a, b) => b[0].length - a[0].length)) text = text.split(path).join(url);
  return text;
}
