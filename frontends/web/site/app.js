//# allFunctionsCalledOnLoad
// Kestrum in the browser: the page around the game compiled to WebAssembly (kestrum.js).
// (The line above asks Chromium to compile every function of this file as it arrives, off the
// page's thread, rather than each at its first call on it: nearly all of them run before the first
// board. Not for kestrum.js, most of whose functions never run and would hold its evaluation.
// Other browsers read a comment.)
//
// The game's C++ runs every rule, text and animation; this script only fetches the data, keeps
// the store in the page's storage, feeds input to the game, and draws the scene it describes as
// HTML elements (one per live object, controls as <button>s), one frame per animation frame while
// something moves and none at rest.
'use strict';

(() => {
  // Files of the game, fetched into the game's in-memory file system. Word lists come encoded
  // (see decodeWords) and are written back as the plain lists the game reads.
  const DATA = /* the site's data files, listed by build_site.py */ @DATA@;
  const WORDS_MAGIC = 'KESTRUM-WORDS 1\n';
  const STORE_KEY = 'kestrum-settings';
  // The slices of the guess list the last grids used: the next visit fetches them with the data.
  const SLICES_KEY = 'kestrum-slices';
  const LOCK_NAME = 'kestrum-game';

  // The page's own texts: what it says when the game cannot start or has stopped, before or
  // without the game's code (whose texts are in screens/common/texts.h), and the name of the
  // install control, which only the page knows.
  const TEXTS = {
    cannotStart: 'Kestrum ne peut pas démarrer.',
    fileMissing: 'Kestrum ne peut pas démarrer : un fichier du jeu manque ou est abîmé.',
    notInThisBrowser: 'Kestrum ne peut pas démarrer : le jeu ne se charge pas dans ce navigateur.',
    stopped: 'Kestrum s’est arrêté.',
    otherTab: 'Kestrum est déjà ouvert dans un autre onglet.',
    otherTabWhat: 'Joue dans cet onglet-là, ou ferme-le puis recharge cette page.',
    storageRefused: 'Ta progression ne peut pas être enregistrée sur cet appareil (stockage refusé ou plein). ' +
                    'Tu peux continuer à jouer.',
    eraseAndRestart: 'Effacer la progression enregistrée et recommencer',
    install: 'Installer',
  };

  const params = new URLSearchParams(location.search);
  // The console hears the game's log (which names the hidden word) and the page's own notes only
  // when the page is opened with ?log=1.
  const logging = params.get('log') === '1';
  // With ?guess=no the page opens the game without guessing the first grids' slices (the tests
  // reach the opening that asks for a slice and the one after it this way).
  const guessing = params.get('guess') !== 'no';
  const debug = (...args) => { if (logging) console.debug('kestrum:', ...args); };

  const stage = document.getElementById('stage');
  const board = document.getElementById('game');
  const live = document.getElementById('live');
  const notice = document.getElementById('notice');
  const fatalBox = document.getElementById('fatal');

  // ---- messages ---------------------------------------------------------------------------

  function fatal(title, detail, action) {
    board.hidden = true;
    fatalBox.textContent = '';
    const p = document.createElement('p');
    p.textContent = title;
    fatalBox.append(p);
    if (detail) {
      const code = document.createElement('code');
      code.textContent = detail;
      fatalBox.append(code);
    }
    if (action) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = action.label;
      button.addEventListener('click', action.run);
      fatalBox.append(button);
    }
    fatalBox.hidden = false;
    document.documentElement.dataset.state = 'failed';
    debug('stopped:', title, detail || '');
  }

  function note(text, lasting) {
    notice.textContent = text;
    notice.className = '';
    void notice.offsetWidth;  // restarts the fade of a note shown again
    notice.className = lasting ? 'lasting' : 'brief';
  }
  notice.addEventListener('animationend', () => { notice.className = ''; });

  // ---- data ---------------------------------------------------------------------------------

  async function fetchBytes(url) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new Error(`${url}: cannot be loaded (${e.message || 'network error'})`);
    }
    if (!response.ok) throw new Error(`${url}: cannot be loaded (HTTP ${response.status})`);
    return new Uint8Array(await response.arrayBuffer());
  }

  // A word list is sent sorted and front-coded: after a header line, each line is one digit, the
  // number of leading letters it shares with the previous word, then the rest of the word. It is
  // decoded byte by byte into the plain list the game reads.
  const MAGIC = new TextEncoder().encode(WORDS_MAGIC);
  function decodeWords(url, bytes) {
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

  async function fetchFile(file) {
    const bytes = await fetchBytes(file.url);
    return {file, bytes: file.words ? decodeWords(file.url, bytes) : bytes};
  }

  // Everything the first board needs: every file but the lists that come in slices, whose whole
  // file ("rest") is fetched once the board is drawn.
  async function loadData() {
    return Promise.all(DATA.filter((file) => !file.rest).map(fetchFile));
  }

  // A slice of a list: the words of one size and first letter, named as build_site.py names them.
  const SLICED = DATA.filter((file) => file.slices);
  const sliceName = (size, letter) =>
    (letter >= 65 && letter <= 90 ? `${size}${String.fromCharCode(letter)}` : `${size}-${letter}`);
  // The game names the files of its file system; the page names them as the site serves them.
  const shownAs = new Map(DATA.map((file) => [file.path, file.url]));
  function shown(message) {
    let text = message;
    // The longest paths first, so that no path is replaced inside a longer one.
    for (const [path, url] of [...shownAs].sort((a, b) => b[0].length - a[0].length)) text = text.split(path).join(url);
    return text;
  }

  // A slice's fetch, started once: the game asks for it (kestrumWant) as soon as its start-up finds
  // it missing, and the page awaits it when that start-up ends. Null for a slice the site does not
  // have (no word of that size and letter).
  const sliceFetches = new Map();
  function fetchSlice(list, size, letter) {
    const file = SLICED.find((f) => f.path === list);
    const name = sliceName(size, letter);
    if (!file || !file.slices.names.includes(name)) return null;
    const key = `${list}\u0000${name}`;
    if (!sliceFetches.has(key)) {
      const slice = {url: `${file.slices.url}${name}.txt`, path: `${file.slices.path}${name}`, words: true};
      shownAs.set(slice.path, slice.url);
      const fetched = fetchFile(slice);
      fetched.catch(() => {});  // looked at where the slice is given
      sliceFetches.set(key, fetched);
    }
    return sliceFetches.get(key);
  }

  // Hands the game the slices an opening asked for, or (`guessed`) those the page expects it to ask
  // for: a guessed slice that cannot be fetched is left out (the opening that asks for it says so).
  async function giveSlices(game, wanted, guessed) {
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

  // Input that comes before the whole lists waits for them: a row typed, a size chosen, another
  // grid, each may need a word of the rest. It waits for this tab's lock too (takeLock), which the
  // first board does not: the page plays once it has both.
  let listsWhole = SLICED.length === 0;
  let heldInput = [];
  function whenWhole(deliver) {
    if (listsWhole && lockHeld) deliver();
    else heldInput.push(deliver);
  }
  function playIfReady() {
    if (!listsWhole || !lockHeld || !firstBoard || document.documentElement.dataset.state === 'failed') return;
    document.documentElement.dataset.state = 'playing';
    const held = heldInput;
    heldInput = [];
    for (const deliver of held) deliver();
    wake();
  }

  // The rest of each sliced list, once the first board is drawn; its checks of the whole list
  // stop the page, with the file's name, as at start-up.
  async function loadRest(game) {
    try {
      for (const file of SLICED) {
        const {bytes} = await fetchFile(file);
        game.FS.writeFile(file.path, bytes);
        if (api.complete(file.path) !== 0) throw new Error(shown(api.error()));
      }
    } catch (e) {
      running = false;
      fatal(TEXTS.fileMissing, e.message);
      return;
    }
    performance.mark('kestrum-lists');
    listsWhole = true;
    playIfReady();
  }

  // ---- the store ------------------------------------------------------------------------------

  let storage = null;
  let refusalSaid = false;
  try {
    storage = window.localStorage;
    storage.getItem(STORE_KEY);
  } catch (e) {
    storage = null;
  }
  function storageRefused(why) {
    if (refusalSaid) return;
    refusalSaid = true;
    debug('storage refused:', why);
    note(TEXTS.storageRefused, true);
  }
  function readStore() {
    if (!storage) return '';
    try {
      return storage.getItem(STORE_KEY) || '';
    } catch (e) {
      return '';
    }
  }
  // One commit of the game: the whole store in one value, so it is stored whole or not at all.
  // Until this tab holds the lock the last commit waits, and it goes nowhere if another tab has it.
  let lockHeld = false;
  let lockRefused = false;
  let waitingWrite = null;
  function writeStore(text) {
    if (lockRefused) return false;
    if (!lockHeld) {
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

  // The slices the first grid will likely need, fetched with the data: those of the last visit's
  // last grids (kept as any stored value: read with care, and only what names a slice of a list
  // that comes in slices is kept). The game guesses more before it opens (kestrum_guess_slices).
  const sliceKey = ({list, size, letter}) => `${list}\u0000${size}\u0000${letter}`;
  const RECENT_SLICES = 2;
  function readRecentSlices() {
    let kept = [];
    try {
      kept = JSON.parse(storage && storage.getItem(SLICES_KEY) || '[]');
    } catch (e) {
      kept = [];
    }
    const guess = (Array.isArray(kept) ? kept : []).filter((s) => s && typeof s === 'object' &&
      SLICED.some((file) => file.path === s.list) && Number.isInteger(s.size) && s.size > 0 && s.size <= 64 &&
      Number.isInteger(s.letter) && s.letter > 0 && s.letter < 256).slice(0, RECENT_SLICES)
      .map(({list, size, letter}) => ({list, size, letter}));
    return guess;
  }
  // The game tells the slice of each grid it builds; the last ones are kept for the next visit,
  // once this tab holds the lock (one tab writes).
  let recentSlices = [];
  let recentSaid = '';
  function usedSlice(list, size, letter) {
    const used = {list, size, letter};
    recentSlices = [used, ...recentSlices.filter((s) => sliceKey(s) !== sliceKey(used))].slice(0, RECENT_SLICES);
    keepRecentSlices();
  }
  function keepRecentSlices() {
    const text = JSON.stringify(recentSlices);
    if (!lockHeld || !storage || text === recentSaid) return;
    try {
      storage.setItem(SLICES_KEY, text);
      recentSaid = text;
    } catch (e) {
      // Only a guess: the game's own store says when storage is refused.
    }
  }

  // One tab plays at a time: the second would overwrite the first one's grids.
  async function takeLock() {
    if (!navigator.locks) return true;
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

  // ---- services for the game ------------------------------------------------------------------

  function copy(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      return navigator.clipboard.writeText(text).then(() => true, (e) => {
        debug('clipboard refused:', e.message);
        return false;
      });
    }
    return Promise.resolve(false);
  }

  function share(subject, text, title) {
    if (navigator.share) {
      navigator.share({title: subject, text}).catch((e) => debug('share sheet closed:', e.name));
      return;
    }
    // The game has copied the text and says « Copié ! » already: the clipboard is the share.
    debug('no share sheet; the text is in the clipboard', title);
  }

  // The control the layout marks as the install (★) offers the browser's own install prompt, and
  // is hidden where the browser offers none or the game is installed already.
  let installPrompt = null;
  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    installPrompt = event;
    wake();
  });
  window.addEventListener('appinstalled', () => {
    installPrompt = null;
    wake();
  });
  function install() {
    if (!installPrompt) return;
    const asked = installPrompt;
    installPrompt = null;
    asked.prompt();
    asked.userChoice.then((choice) => debug('install:', choice.outcome), () => {});
    wake();
  }

  function openLink(url) {
    // The store's address (appstream://) opens nothing in a browser: the install control, which
    // sends it, brings the browser's install prompt instead.
    if (!/^https?:/.test(url)) {
      if (!installPrompt) {
        debug('not opened (not a web address):', url);
        return false;
      }
      install();
      return true;
    }
    const opened = window.open(url, '_blank', 'noopener,noreferrer');
    debug('open', url);
    return opened !== null || true;
  }

  // The game's log, at debug level: its lines are gathered and written once a frame.
  let logLines = [];
  function log(line) {
    logLines.push(line);
  }
  function flushLog() {
    const kept = api ? api.log() : '';
    if (kept) logLines.push(kept);
    if (!logLines.length) return;
    if (logging) console.debug(logLines.join('\n'));
    logLines = [];
  }

  // ---- drawing --------------------------------------------------------------------------------

  let api = null;
  let trapped = false;  // the module trapped: nothing more is asked of it
  const elements = new Map();  // object name -> {el, props}
  let canvas = {w: 1080, h: 1920};
  let fit = {scale: 1, left: 0, top: 0};

  // The game's canvas takes the shape of the page's room for it (the screen within its safe
  // areas): it fills it, with no band above or below.
  let shapeSent = '';
  function shapeCanvas() {
    const box = board.getBoundingClientRect();
    const shape = `${box.width}x${box.height}`;
    if (!api || !running || shape === shapeSent || !(box.width > 0 && box.height > 0)) return;
    shapeSent = shape;
    api.screen(box.width, box.height);
    wake();
  }

  function layoutStage() {
    const box = board.getBoundingClientRect();
    const scale = Math.min(box.width / canvas.w, box.height / canvas.h);
    fit = {scale, left: (box.width - canvas.w * scale) / 2, top: (box.height - canvas.h * scale) / 2,
           boxLeft: box.left, boxTop: box.top};
    stage.style.width = `${canvas.w}px`;
    stage.style.height = `${canvas.h}px`;
    stage.style.transform = `translate(${fit.left}px, ${fit.top}px) scale(${scale})`;
  }

  function set(entry, key, value, apply) {
    if (entry.props[key] === value) return;
    entry.props[key] = value;
    apply(value);
  }

  function elementFor(o) {
    const tag = o.b ? 'BUTTON' : 'DIV';
    let entry = elements.get(o.n);
    if (entry && entry.el.tagName === tag && entry.role === o.role) return entry;
    if (entry) entry.el.remove();
    const el = document.createElement(tag);
    el.dataset.name = o.n;
    el.className = `obj role-${o.role}`;
    if (o.b) el.type = 'button';
    // A tile is read by its name ("ligne 2, colonne 3 : R, bien placée").
    if (o.role === 'tile') el.setAttribute('role', 'img');
    // The physical keyboard types the keys: Tab visits the other controls, as in the window.
    if (o.role === 'key') el.tabIndex = -1;
    // A size of the selector is one choice of a radio group (its selector's group, below).
    if (o.role === 'selector_item') el.setAttribute('role', 'radio');
    entry = {el, props: {}, role: o.role};
    elements.set(o.n, entry);
    return entry;
  }

  // The page dots of the rules, along the bottom of the centred page: one a page, the centred one lit.
  function dotsFor(o) {
    const key = `${o.n}\u0000dots`;
    let entry = elements.get(key);
    if (!entry) {
      const el = document.createElement('DIV');
      el.className = 'obj page-dots';
      el.setAttribute('aria-hidden', 'true');
      entry = {el, props: {}, role: 'dots', key};
      elements.set(key, entry);
    }
    const d = o.dots;
    const el = entry.el;
    set(entry, 'n', d.n, (n) => {
      el.textContent = '';
      for (let i = 0; i < n; i++) el.append(document.createElement('SPAN'));
    });
    set(entry, 'geometry', `${d.x},${d.y},${d.d},${d.r}`, () => {
      el.style.transform = `translate(${d.x - d.r}px, ${d.y - d.r}px)`;
      el.style.setProperty('--dot', `${2 * d.r}px`);
      el.style.setProperty('--gap', `${d.d - 2 * d.r}px`);
    });
    set(entry, 'c', d.c, (c) => {
      [...el.children].forEach((dot, i) => dot.classList.toggle('lit', i === c));
    });
    set(entry, 'colours', `${d.on},${d.off}`, () => {
      el.style.setProperty('--dot-on', d.on);
      el.style.setProperty('--dot-off', d.off);
    });
    return entry;
  }

  // A table the scene gives for a screen reader (the record): unseen, read where its first cell
  // is drawn; row 0 holds the column headers, column 0 the row headers.
  function tableFor(o) {
    const key = `${o.n}\u0000table`;
    let entry = elements.get(key);
    if (!entry) {
      const el = document.createElement('TABLE');
      el.className = 'sr';
      entry = {el, props: {}, role: 'table', key};
      elements.set(key, entry);
    }
    set(entry, 'rows', JSON.stringify(o.tbl), () => {
      const el = entry.el;
      el.textContent = '';
      const width = Math.max(0, ...o.tbl.map((row) => row.length));
      o.tbl.forEach((row, r) => {
        const tr = el.insertRow();
        for (let c = 0; c < width; c++) {
          const cell = document.createElement(r === 0 || c === 0 ? 'TH' : 'TD');
          if (r === 0 && c > 0) cell.scope = 'col';
          if (r > 0 && c === 0) cell.scope = 'row';
          cell.textContent = row[c] || '';
          tr.append(cell);
        }
      });
    });
    return entry;
  }

  // An overlay is a modal dialog and the selector a radio group: an element around the overlay's
  // (or the selector's) own and those of what it holds, at the stage's origin, so that every
  // element keeps its place on the canvas.
  const groups = new Map();  // node name -> {el, kind}
  function groupFor(o) {
    const kind = o.dlg !== undefined ? 'dialog' : 'radiogroup';
    let group = groups.get(o.n);
    if (group && group.kind === kind) return group;
    if (group) group.el.remove();
    const el = document.createElement('div');
    el.className = `group ${kind}`;
    el.setAttribute('role', kind);
    if (kind === 'dialog') {
      el.setAttribute('aria-modal', 'true');
      el.tabIndex = -1;
    }
    group = {el, kind, props: {}};
    groups.set(o.n, group);
    return group;
  }

  // While a dialog is up, the rest of the page leaves the accessibility tree and the focus; the
  // focus moves into the dialog, and back to where it was once the last dialog closes.
  let topDialog = null;
  let focusBefore = null;
  function keepDialogsModal() {
    let top = null;
    for (const child of stage.children) if (child.classList.contains('dialog')) top = child;
    for (const child of stage.children) {
      const shut = top !== null && child !== top;
      if (child.inert === shut) continue;
      child.inert = shut;
      // Readers that know no `inert` are told too; an element that hides itself keeps its own.
      if (shut && !child.hasAttribute('aria-hidden')) {
        child.setAttribute('aria-hidden', 'true');
        child.dataset.shut = '1';
      } else if (!shut && child.dataset.shut) {
        child.removeAttribute('aria-hidden');
        delete child.dataset.shut;
      }
    }
    if (top === topDialog) return;
    if (!topDialog && document.activeElement && document.activeElement !== document.body)
      focusBefore = document.activeElement;
    topDialog = top;
    if (top) {
      top.focus({preventScroll: true});
    } else if (focusBefore && focusBefore.isConnected && !focusBefore.closest('[inert]')) {
      focusBefore.focus({preventScroll: true});
      focusBefore = null;
    }
  }

  // What a screen reader hears without looking: each row as its colours are revealed, and the
  // panel that ends a game. A screen's first frame (a grid read back from the store) is not news.
  let generation = -1;
  const revealedRows = new Set();
  const panelsUp = new Set();
  const liveTexts = new Map();  // name -> the text told last
  function announce(scene) {
    const fresh = scene.g !== generation;
    generation = scene.g;
    if (fresh) {
      revealedRows.clear();
      panelsUp.clear();
      liveTexts.clear();
    }
    // The notice (why a row was refused, « Copié ! ») and the texts the layout marks as news
    // (the day's grid opened), as they appear or change.
    const said = [];
    const liveNow = new Set();
    for (const o of scene.o) {
      if (!o.lv || !o.t) continue;
      liveNow.add(o.n);
      if (liveTexts.get(o.n) !== o.t && !fresh) said.push(o.t);
      liveTexts.set(o.n, o.t);
    }
    for (const name of liveTexts.keys()) if (!liveNow.has(name)) liveTexts.delete(name);
    const rows = new Map();
    const panels = new Set();
    for (const o of scene.o) {
      if (o.role === 'tile' && o.row !== undefined) {
        if (!rows.has(o.row)) rows.set(o.row, []);
        rows.get(o.row).push(o);
      } else if (o.role === 'panel' && o.say) {
        panels.add(o.say);
      }
    }
    for (const [row, tiles] of rows) {
      const shown = tiles.filter((t) => t.sx > 0.05);
      // A row of hints (letters found before, not typed) is no result: it is never told as one.
      const revealed = shown.length > 0 && shown.every((t) => t.cs && t.cs !== 'white' && t.t && !t.hint);
      if (revealed && !revealedRows.has(row)) {
        revealedRows.add(row);
        if (!fresh) said.push(shown.map((t) => t.a).join(' ; '));
      } else if (!revealed) {
        revealedRows.delete(row);
      }
    }
    for (const text of panels) {
      if (!panelsUp.has(text) && !fresh) said.push(text);
    }
    panelsUp.clear();
    for (const text of panels) panelsUp.add(text);
    if (said.length) live.textContent = said.join('. ');
  }

  // The system asks for reduced motion: no shake, no pop, and no vibration.
  const motionQuery = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  let stillness = !!(motionQuery && motionQuery.matches);
  if (motionQuery && motionQuery.addEventListener)
    motionQuery.addEventListener('change', () => { stillness = motionQuery.matches; });
  // A refused row shakes: the phone gives a short buzz where it can.
  let shaking = false, shookBefore = false;
  function buzzOnShake() {
    if (shaking && !shookBefore && !stillness && navigator.vibrate) {
      try { navigator.vibrate(60); } catch (e) { /* refused without a user gesture */ }
    }
    shookBefore = shaking;
    shaking = false;
  }

  let pageBackground = '';
  let focusedName = null;  // the node the platform's focus is on, as last drawn
  function draw(scene) {
    if (scene.w !== canvas.w || scene.h !== canvas.h) {
      canvas = {w: scene.w, h: scene.h};
      layoutStage();
    }
    // The page takes the screen's background, so a light theme lights the whole page.
    if (scene.bg && pageBackground !== scene.bg) {
      pageBackground = scene.bg;
      document.documentElement.style.backgroundColor = document.body.style.backgroundColor = scene.bg;
      const meta = document.querySelector('meta[name="theme-color"]');
      if (meta) meta.setAttribute('content', scene.bg.slice(0, 7));
    }
    // A palette that marks the colour states with shapes (high contrast) says so for the style.
    if (stage.dataset.marks !== String(scene.m || 0)) stage.dataset.marks = String(scene.m || 0);
    const seen = new Set();
    focusedName = null;
    const filled = new Map();  // container -> elements placed in it so far
    const place = (container, el) => {
      const index = filled.get(container) || 0;
      if (container.children[index] !== el) container.insertBefore(el, container.children[index] || null);
      filled.set(container, index + 1);
    };
    for (const o of scene.o) {
      seen.add(o.n);
      const entry = elementFor(o);
      const el = entry.el;
      const s = el.style;
      // Elements follow the tree's order: the order they are drawn, read and tabbed through.
      let container = o.in !== undefined && groups.has(o.in) ? groups.get(o.in).el : stage;
      if (o.dlg !== undefined || o.rg) {
        const group = groupFor(o);
        place(container, group.el);
        set(group, 'name', o.dlg !== undefined ? o.dlg : (o.a || ''), (v) => {
          if (v) group.el.setAttribute('aria-label', v); else group.el.removeAttribute('aria-label');
        });
        container = group.el;
      }
      if (o.tbl) {
        const table = tableFor(o);
        seen.add(table.key);
        place(container, table.el);
      }
      place(container, el);
      set(entry, 'w', o.w, (v) => { s.width = `${v}px`; });
      set(entry, 'h', o.h, (v) => { s.height = `${v}px`; });
      // A hit area larger than the shape: drawn by nothing, it shows where a press reaches.
      set(entry, 'hit', o.hw ? `${o.hw},${o.hh}` : '', (v) => {
        if (v) {
          el.dataset.hit = v;
          s.setProperty('--hit-x', `${(o.hw - o.w) / 2}px`);
          s.setProperty('--hit-y', `${(o.hh - o.h) / 2}px`);
        } else {
          delete el.dataset.hit;
        }
      });
      // With reduced motion the shake stays in place and a pop does not swell.
      const x = stillness ? o.x - (o.dx || 0) : o.x, y = stillness ? o.y - (o.dy || 0) : o.y;
      const sx = stillness && o.role === 'tile' ? Math.min(o.sx, 1) : o.sx;
      const sy = stillness && o.role === 'tile' ? Math.min(o.sy, 1) : o.sy;
      set(entry, 'tf', `${x},${y},${o.w},${o.h},${sx},${sy}`, () => {
        s.transform = `translate(${x - o.w / 2}px, ${y - o.h / 2}px) scale(${sx}, ${sy})`;
      });
      if (o.role === 'tile' && o.dx) shaking = true;
      set(entry, 'bg', o.bg || '', (v) => { s.backgroundColor = v; });
      set(entry, 'r', o.r || 0, (v) => { s.borderRadius = v ? `${v}px` : ''; });
      set(entry, 't', o.t || '', (v) => { el.textContent = v; });
      set(entry, 'fs', o.fs || 0, (v) => { s.fontSize = v ? `${v}px` : ''; });
      set(entry, 'tc', o.tc || '', (v) => { s.color = v; });
      set(entry, 'l', o.l ? 1 : 0, (v) => { el.classList.toggle('left', !!v); });
      set(entry, 'cs', o.cs || '', (v) => { if (v) el.dataset.state = v; else delete el.dataset.state; });
      set(entry, 'hint', o.hint || '', (v) => {
        if (v) {
          el.dataset.hint = '';
          s.setProperty('--hint', v);
        } else {
          delete el.dataset.hint;
        }
      });
      set(entry, 'cur', o.cur ? 1 : 0, (v) => { el.classList.toggle('cursor', !!v); });
      // The platform moves the focus (Tab, Shift+Tab); the page's focus follows it, so that a
      // screen reader reads what the ring is on, and leaves when typing takes the ring off.
      set(entry, 'f', o.f ? 1 : 0, (v) => {
        if (v) {
          el.dataset.focus = '';
          if (el.tagName !== 'BUTTON') el.tabIndex = -1;
          el.focus({preventScroll: true});
        } else {
          delete el.dataset.focus;
          if (document.activeElement === el) el.blur();
        }
      });
      if (o.f) focusedName = o.n;
      // The install control is « Installer », there only while the browser offers its prompt.
      const label = o.inst ? TEXTS.install : o.a || '';
      set(entry, 'a', label, (v) => { if (v) el.setAttribute('aria-label', v); else el.removeAttribute('aria-label'); });
      set(entry, 'gone', o.inst && !installPrompt ? 1 : 0, (v) => { s.display = v ? 'none' : ''; });
      // The selector's own element is a picture of it: its group carries its name.
      set(entry, 'ah', o.ah || o.rg || (!o.b && !o.t && !o.a) ? 1 : 0, (v) => {
        if (v) el.setAttribute('aria-hidden', 'true'); else el.removeAttribute('aria-hidden');
      });
      // A text named otherwise than it shows (a record's bar, « 3 essais : 2 victoires ») is read by its name.
      if (!o.b && o.role !== 'tile' && o.role !== 'selector_item') {
        set(entry, 'img', o.a && o.t ? 1 : 0, (v) => {
          if (v) el.setAttribute('role', 'img'); else el.removeAttribute('role');
        });
      }
      if (o.role === 'selector_item') {
        set(entry, 'on', o.on ? 1 : 0, (v) => { el.setAttribute('aria-checked', v ? 'true' : 'false'); });
      }
      if (o.dots) {
        const dots = dotsFor(o);
        seen.add(dots.key);
        place(container, dots.el);
      }
    }
    for (const [name, entry] of elements) {
      if (seen.has(name)) continue;
      entry.el.remove();
      elements.delete(name);
    }
    for (const [name, group] of groups) {
      if (seen.has(name)) continue;
      group.el.remove();
      groups.delete(name);
    }
    keepDialogsModal();
    buzzOnShake();
    announce(scene);
  }

  // ---- the loop -------------------------------------------------------------------------------

  let t0 = 0;
  let scheduled = false;
  let running = false;
  let frames = 0;
  let firstBoard = false;
  let openings = 0;

  function wake() {
    if (scheduled || !running) return;
    scheduled = true;
    requestAnimationFrame(tick);
  }

  function step(now) {
    if (api.frame(now) !== 0) {
      running = false;
      if (!trapped) fatal(TEXTS.stopped, api.error());
      return false;
    }
    frames++;
    const scene = api.scene();
    if (!scene) {
      running = false;
      if (!trapped) fatal(TEXTS.stopped, api.error());
      return false;
    }
    draw(JSON.parse(scene));
    flushLog();
    if (!firstBoard) {
      firstBoard = true;
      performance.mark('kestrum-first-board');
      document.documentElement.dataset.state = 'board';
      playIfReady();
    }
    return true;
  }

  function tick(timestamp) {
    scheduled = false;
    if (!running) return;
    if (!step(Math.max(0, (timestamp - t0) / 1000))) return;
    if (api.busy()) wake();
  }

  // ---- input ----------------------------------------------------------------------------------

  function toCanvas(event) {
    return {
      x: (event.clientX - fit.boxLeft - fit.left) / fit.scale,
      y: (event.clientY - fit.boxTop - fit.top) / fit.scale,
    };
  }

  let activePointer = null;
  function pointer(kind, event) {
    const p = toCanvas(event);
    const unitsPerPixel = 1 / fit.scale;
    whenWhole(() => api.pointer(kind, p.x, p.y, event.timeStamp, unitsPerPixel));
    wake();
  }

  stage.addEventListener('pointerdown', (event) => {
    if (!running || activePointer !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
    event.preventDefault();  // no focus ring, text selection or emulated mouse for a tap
    activePointer = event.pointerId;
    try { stage.setPointerCapture(event.pointerId); } catch (e) { /* the pointer is already gone */ }
    pointer(0, event);
  });
  stage.addEventListener('pointermove', (event) => {
    if (event.pointerId === activePointer) pointer(1, event);
  });
  stage.addEventListener('pointerup', (event) => {
    if (event.pointerId !== activePointer) return;
    activePointer = null;
    pointer(2, event);
  });
  stage.addEventListener('pointercancel', (event) => {
    if (event.pointerId !== activePointer) return;
    activePointer = null;
    pointer(3, event);
  });
  // A button activated without a pointer: the keyboard's Enter or Space on it, a screen reader.
  stage.addEventListener('click', (event) => {
    const button = event.target.closest('button, [role="radio"]');
    if (!running || !button || event.detail !== 0) return;
    const name = button.dataset.name;
    whenWhole(() => api.activate(name));
    wake();
  });
  stage.addEventListener('contextmenu', (event) => event.preventDefault());

  // Keys go to the game, which decides what each does (the overlay on top takes them all), and
  // moves its own focus ring: Tab and Shift+Tab never walk the page's buttons behind a panel.
  const NAMED_KEYS = new Set(['Enter', 'Backspace', 'ArrowLeft', 'ArrowRight', 'Escape', 'Tab', ' ']);
  document.addEventListener('keydown', (event) => {
    if (!running || event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
    const button = event.target instanceof HTMLButtonElement && stage.contains(event.target) ? event.target : null;
    // A button a screen reader put the page's focus on, away from the game's ring: its own click.
    if (button && button.dataset.name !== focusedName && (event.key === 'Enter' || event.key === ' ')) return;
    const key = event.key === 'Tab' && event.shiftKey ? 'Shift+Tab' : event.key;
    if (NAMED_KEYS.has(event.key) || (key.length <= 2 && key.trim() !== '')) {
      // Space or Enter on a size a screen reader put the focus on, away from the ring, chooses it.
      const radio = event.target instanceof Element && stage.contains(event.target) &&
        event.target.getAttribute('role') === 'radio' ? event.target : null;
      if (radio && radio.dataset.name !== focusedName && (event.key === 'Enter' || event.key === ' ')) {
        event.preventDefault();
        api.activate(radio.dataset.name);
        wake();
        return;
      }
      event.preventDefault();
      whenWhole(() => api.key(key));
      wake();
    }
  });

  document.addEventListener('visibilitychange', () => {
    if (!running) return;
    api.focus(document.visibilityState === 'visible' ? 1 : 0);
    wake();
  });
  window.addEventListener('pagehide', () => { if (running) api.flush(); });
  // A challenge link followed while the game is open: "#defi=CODE" reaches the game as it would
  // have at the start (after the tutorial on a first visit).
  window.addEventListener('hashchange', () => {
    if (!running || !location.hash) return;
    // Its word may be of a slice of the guess list not here yet: it waits for the whole list.
    const fragment = location.hash.slice(1);
    whenWhole(() => api.link(fragment));
    wake();
  });
  window.addEventListener('resize', () => {
    shapeCanvas();
    layoutStage();
  });

  // ---- start-up -------------------------------------------------------------------------------

  async function start() {
    const lock = takeLock();
    const data = loadData();
    const saved = readStore();
    const recent = guessing ? readRecentSlices() : [];
    for (const {list, size, letter} of recent) fetchSlice(list, size, letter);
    // The module the page's head began compiling (index.html) is instantiated here. Where that
    // compilation failed (a host that serves kestrum.wasm under another type refuses streaming) it
    // is fetched and compiled whole; without it (no streaming compilation in this browser) the
    // module script fetches and compiles its own.
    let wasmFailed = null;
    const wasmFailure = new Promise((resolve, reject) => { wasmFailed = reject; });
    wasmFailure.catch(() => {});
    const early = window.kestrumWasm ? {
      instantiateWasm: (imports, done) => {
        window.kestrumWasm
          .catch(() => fetchBytes('kestrum.wasm').then((bytes) => WebAssembly.compile(bytes)))
          .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled)))
          .catch(wasmFailed);
        return {};
      },
    } : {};
    const module = createKestrum({
      ...early,
      locateFile: (path) => path,
      print: log,
      printErr: log,
      kestrumStoreWrite: writeStore,
      kestrumShare: share,
      kestrumCopy: (text) => { copy(text); },
      kestrumOpen: openLink,
      kestrumWant: (list, size, letter) => { fetchSlice(list, size, letter); },
      kestrumUsed: usedSlice,
    });
    // Every rejection is looked at below, whichever comes first.
    data.catch(() => {});
    module.catch(() => {});
    // The lock is not waited for before the first board (asking for it takes the browser a round
    // trip of its own); the store's writes and the input wait for it, and a refusal stops the page.
    lock.then((held) => {
      if (document.documentElement.dataset.state === 'failed') return;
      if (!held) {
        lockRefused = true;
        waitingWrite = null;
        running = false;
        fatal(TEXTS.otherTab, TEXTS.otherTabWhat);
        return;
      }
      lockHeld = true;
      keepRecentSlices();
      if (waitingWrite !== null) {
        const text = waitingWrite;
        waitingWrite = null;
        writeStore(text);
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
      game = await Promise.race([module, wasmFailure]);
      performance.mark('kestrum-module');
    } catch (e) {
      fatal(TEXTS.notInThisBrowser, String(e.message || e));
      return;
    }
    game.FS.mkdirTree('/data/layouts');
    game.FS.mkdirTree('/home');
    for (const {file, bytes} of files) game.FS.writeFile(file.path, bytes);
    performance.mark('kestrum-files');

    api = {
      open: game.cwrap('kestrum_open', 'number', ['string']),
      error: game.cwrap('kestrum_error', 'string', []),
      focus: game.cwrap('kestrum_focus', null, ['number']),
      link: game.cwrap('kestrum_link', null, ['string']),
      frame: game.cwrap('kestrum_frame', 'number', ['number']),
      busy: game.cwrap('kestrum_busy', 'number', []),
      scene: game.cwrap('kestrum_scene', 'string', []),
      pointer: game.cwrap('kestrum_pointer', null, ['number', 'number', 'number', 'number', 'number']),
      key: game.cwrap('kestrum_key', null, ['string']),
      activate: game.cwrap('kestrum_activate', null, ['string']),
      flush: game.cwrap('kestrum_flush', null, []),
      fields: game.cwrap('kestrum_fields', 'string', []),
      log: game.cwrap('kestrum_log', 'string', []),
      screen: game.cwrap('kestrum_screen', null, ['number', 'number']),
      expect: game.cwrap('kestrum_expect', null, ['string', 'number']),
      guess: game.cwrap('kestrum_guess_slices', 'string', ['string', 'string', 'number', 'string']),
      wanted: game.cwrap('kestrum_wanted', 'string', []),
      addSlice: game.cwrap('kestrum_add_slice', 'number', ['string', 'number', 'number', 'string']),
      complete: game.cwrap('kestrum_complete', 'number', ['string']),
    };
    // A trap of the module (a WebAssembly RuntimeError: an abort, memory run out) stops the game
    // at the page's boundary with its one message; the calls after it do nothing. The module's
    // own faults come back as kestrum_frame's failure, with their message in kestrum_error.
    const FAILED = {open: 1, frame: 1, busy: 0, scene: '', fields: '{}', log: '', error: ''};
    for (const [name, call] of Object.entries(api)) {
      api[name] = (...args) => {
        if (trapped) return FAILED[name];
        try {
          return call(...args);
        } catch (e) {
          trapped = true;
          running = false;
          fatal(TEXTS.stopped, String(e && e.message || e));
          return FAILED[name];
        }
      };
    }
    const tick = Number(params.get('tick'));
    const options = {
      resources: '/data',
      dataDir: '/home',
      startTick: Number.isInteger(tick) && tick > 0 ? tick >>> 0 : (Date.now() >>> 0),
      fixedTick: Number.isInteger(tick) && tick > 0,
      shareLink: location.origin + location.pathname,
      // What follows "#": a friend's challenge, "defi=CODE".
      link: location.hash.slice(1),
      // « Comme le système » in the settings follows this.
      systemLight: !!(window.matchMedia && window.matchMedia('(prefers-color-scheme: light)').matches),
      // The canvas takes the shape of the page's room from the first frame on.
      screenWidth: board.getBoundingClientRect().width,
      screenHeight: board.getBoundingClientRect().height,
      store: saved,
      storeLabel: `the browser's storage ("${STORE_KEY}")`,
      slicedLists: SLICED.map((file) => ({path: file.path, count: file.count})),
    };
    // Storage that refuses a write is known before the first grid is lost (private browsing).
    try {
      if (!storage) throw new Error('no storage');
      storage.setItem(`${STORE_KEY}-probe`, '1');
      storage.removeItem(`${STORE_KEY}-probe`);
    } catch (e) {
      storageRefused(e.name || e.message);
    }
    // The slices the page expects the first grid to need go in before the opening. An opening
    // whose first grid needs a slice not given yet says which (2): the page fetches it and opens
    // the game again, until one has all it asked for.
    try {
      for (const file of SLICED) api.expect(file.path, file.count);
      const guess = [...recent];
      const guessed = guessing ? api.guess(options.resources, options.store, options.startTick, options.link) : '[]';
      for (const slice of JSON.parse(guessed || '[]')) {
        if (!guess.some((s) => sliceKey(s) === sliceKey(slice))) guess.push(slice);
      }
      await giveSlices(game, guess, true);
    } catch (e) {
      fatal(TEXTS.fileMissing, e.message);
      return;
    }
    openings++;
    let opened = api.open(JSON.stringify(options));
    for (let round = 0; opened === 2 && round < 4; round++) {
      try {
        await giveSlices(game, JSON.parse(api.wanted()), false);
      } catch (e) {
        fatal(TEXTS.fileMissing, e.message);
        return;
      }
      openings++;
      opened = api.open(JSON.stringify(options));
    }
    flushLog();
    if (opened !== 0) {
      const message = opened === 2 ? `the start-up keeps asking for slices: ${api.wanted()}` : api.error();
      const damagedStore = message.startsWith(options.storeLabel);
      fatal(TEXTS.cannotStart, shown(message), damagedStore && storage ? {
        label: TEXTS.eraseAndRestart,
        run: () => {
          storage.removeItem(STORE_KEY);
          location.reload();
        },
      } : null);
      return;
    }
    performance.mark('kestrum-open');
    if (lockRefused) return;
    running = true;
    shapeSent = `${options.screenWidth}x${options.screenHeight}`;
    layoutStage();
    api.focus(document.visibilityState === 'visible' ? 1 : 0);
    t0 = performance.now();
    if (step(0) && api.busy()) wake();
    if (!listsWhole) loadRest(game);

    if ('serviceWorker' in navigator && params.get('offline') !== 'no') {
      navigator.serviceWorker.register('sw.js').catch((e) => debug('no offline copy:', e.message));
    }
  }

  // What the tests and benchmarks read.
  window.kestrumPage = {
    get frames() { return frames; },
    // How many times the game was opened before its first board (1 when the slices were guessed).
    get openings() { return openings; },
    get running() { return running; },
    // The screen and its fields as the headless game dumps them.
    dump: () => (api ? JSON.parse(api.fields()) : null),
  };

  start().catch((e) => fatal(TEXTS.cannotStart, String(e && e.message || e)));
})();
