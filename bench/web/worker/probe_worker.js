// The game run in a dedicated worker, as far as its first board and its keys: a prototype that
// measures what moving the module's compilation and the game's start-up off the page's thread
// gives (bench/web/worker/worker_bench.js). The page (probe_page.js) sends the store, the room
// and the keys; this worker fetches the data, opens the game and steps its frames, and sends each
// scene back.
'use strict';
importScripts('kestrum.js');

const compiled = WebAssembly.compileStreaming(fetch('kestrum.wasm'));
const manifest = fetch('site.json').then((r) => r.json());
const bundle = fetch('data/first.bundle').then((r) => r.arrayBuffer()).then((b) => new Uint8Array(b));

// The page's decoders (data.js), as they stand.
const MAGIC = new TextEncoder().encode('KESTRUM-WORDS 1\n');
function decodeWords(bytes) {
  let out = new Uint8Array(bytes.length * 3), length = 0, word = new Uint8Array(64), wordLength = 0, line = 2;
  for (let i = MAGIC.length; i <= bytes.length;) {
    wordLength = bytes[i] - 48;
    let j = i + 1;
    while (j < bytes.length && bytes[j] !== 10) word[wordLength++] = bytes[j++];
    if (length + wordLength + 1 > out.length) { const l = new Uint8Array((length + wordLength + 1) * 2); l.set(out.subarray(0, length)); out = l; }
    if (line > 2) out[length++] = 10;
    out.set(word.subarray(0, wordLength), length);
    length += wordLength; line++; i = j + 1;
  }
  return out.subarray(0, length);
}
function splitBundle(bytes) {
  let end = 17;
  while (!(bytes[end] === 10 && bytes[end - 1] === 10)) end++;
  const files = new Map();
  let at = end + 1;
  for (const line of new TextDecoder().decode(bytes.subarray(17, end - 1)).split('\n')) {
    const space = line.lastIndexOf(' '), length = Number(line.slice(space + 1));
    files.set(line.slice(0, space), bytes.subarray(at, at + length));
    at += length;
  }
  return files;
}

let game = null;
function call(name, returns, ...args) {
  const held = [];
  const given = args.map((a) => {
    if (typeof a !== 'string') return a;
    const size = game.lengthBytesUTF8(a) + 1, at = game._malloc(size);
    game.stringToUTF8(a, at, size);
    held.push(at);
    return at;
  });
  const result = game[`_${name}`](...given);
  for (const at of held) game._free(at);
  return returns === 'string' ? game.UTF8ToString(result) : result;
}

let t0 = 0;
function frame(now) {
  call('kestrum_frame', 'number', now);
  postMessage({scene: call('kestrum_scene', 'string'), busy: call('kestrum_busy', 'number')});
}

onmessage = async (event) => {
  const m = event.data;
  if (m.key !== undefined) {
    call('kestrum_key', null, m.key);
    frame((performance.now() - t0) / 1000);
    return;
  }
  if (m.frame !== undefined) {
    frame(m.frame);
    return;
  }
  // The start: the page's store and room.
  const wasm = await compiled;
  game = await createKestrum({
    instantiateWasm: (imports, done) => { WebAssembly.instantiate(wasm, imports).then((i) => done(i, wasm)); return {}; },
    locateFile: (p) => p, print: () => {}, printErr: () => {},
    kestrumStoreWrite: () => true, kestrumShare: () => {}, kestrumCopy: () => {}, kestrumOpen: () => true,
    kestrumWant: () => {}, kestrumUsed: () => {},
  });
  const site = await manifest;
  const parts = splitBundle(await bundle);
  game.FS.mkdirTree('/data/layouts');
  game.FS.mkdirTree('/home');
  for (const file of site.data.filter((f) => f.bundled)) {
    const bytes = parts.get(file.url);
    game.FS.writeFile(file.path, file.words ? decodeWords(bytes) : bytes);
  }
  const sliced = site.data.filter((f) => f.slices);
  const options = {resources: '/data', dataDir: '/home', startTick: m.tick, fixedTick: true, shareLink: '', link: '',
                   systemLight: false, screenWidth: m.width, screenHeight: m.height, store: m.store,
                   storeLabel: 'the store', slicedLists: sliced.map((f) => ({path: f.path, count: f.count}))};
  for (const f of sliced) call('kestrum_expect', null, f.path, f.count);
  const guessed = JSON.parse(call('kestrum_guess_slices', 'string', '/data', m.store, m.tick, '') || '[]');
  for (const {list, size, letter} of guessed) {
    const file = sliced.find((f) => f.path === list);
    const name = `${size}${String.fromCharCode(letter)}`;
    const bytes = new Uint8Array(await (await fetch(`${file.slices.url}${name}.txt`)).arrayBuffer());
    const path = `${file.slices.path}${name}`;
    game.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    game.FS.writeFile(path, decodeWords(bytes));
    call('kestrum_add_slice', 'number', list, size, letter, path);
  }
  const opened = call('kestrum_open', 'number', JSON.stringify(options));
  if (opened !== 0) {
    postMessage({failed: call('kestrum_error', 'string')});
    return;
  }
  t0 = performance.now();
  frame(0);
};
