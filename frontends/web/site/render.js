//# allFunctionsCalledOnLoad
// @ts-check
// The scene the game describes, drawn as HTML elements (one per live object, controls as
// <button>s), one frame per animation frame while something moves and none at rest; and what a
// screen reader hears of it.
import {board, fatal, live, phase, stage, TEXTS} from './page.js';
import {canInstall, flushLog} from './services.js';
import {dropShell, keepShell} from './shell.js';

/** @typedef {import('./bridge.js').Api} Api */

/** @type {Api | null} the game, once open */
let api = null;
let canvas = {w: 1080, h: 1920};
let fit = {scale: 1, left: 0, top: 0, boxLeft: 0, boxTop: 0};
/** @type {Map<string, {el: HTMLElement, props: Record<string, unknown>, role: string, key?: string}>} */
const elements = new Map();  // object name -> its element and what it was drawn with

// The game's canvas takes the shape of the page's room for it (the screen within its safe
// areas): it fills it, with no band above or below.
let shapeSent = '';
export function shapeCanvas() {
  const box = board.getBoundingClientRect();
  const shape = `${box.width}x${box.height}`;
  if (!api || !phase.running || shape === shapeSent || !(box.width > 0 && box.height > 0)) return;
  shapeSent = shape;
  api.screen(box.width, box.height);
  wake();
}

export function layoutStage() {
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
  if (el instanceof HTMLButtonElement) el.type = 'button';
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

// A shape the game placed on an element (a colour state's mark, the typing cursor): its box in
// the element's own units and its colour, which the style sheet paints.
function shapeOn(el, name, d) {
  if (!d) {
    delete el.dataset[name];
    return;
  }
  el.dataset[name] = d.k || '';
  const s = el.style;
  s.setProperty(`--${name}-x`, `${d.x}px`);
  s.setProperty(`--${name}-y`, `${d.y}px`);
  s.setProperty(`--${name}-w`, `${d.w}px`);
  s.setProperty(`--${name}-h`, `${d.h}px`);
  s.setProperty(`--${name}-c`, d.c);
}

// The focus ring's bands as the game chose them for the focused element: their widths, their
// colours, and what shows inside for a control with no fill of its own.
function ringOn(el, ring) {
  const s = el.style;
  if (!ring) {
    for (const p of ['--ring-iw', '--ring-ow', '--ring-i', '--ring-o', '--ring-fill']) s.removeProperty(p);
    return;
  }
  s.setProperty('--ring-iw', `${ring.iw}px`);
  s.setProperty('--ring-ow', `${ring.ow}px`);
  s.setProperty('--ring-i', ring.i);
  s.setProperty('--ring-o', ring.o);
  if (ring.fill) s.setProperty('--ring-fill', ring.fill); else s.removeProperty('--ring-fill');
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
    const el = /** @type {HTMLTableElement} */ (entry.el);
    el.textContent = '';
    const width = Math.max(0, ...o.tbl.map((row) => row.length));
    o.tbl.forEach((row, r) => {
      const tr = el.insertRow();
      for (let c = 0; c < width; c++) {
        const cell = /** @type {HTMLTableCellElement} */ (document.createElement(r === 0 || c === 0 ? 'TH' : 'TD'));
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
/** @type {HTMLElement | null} */
let topDialog = null;
/** Whether a dialog (a panel) is up over the board. */
export const dialogUp = () => topDialog !== null;
/** @type {HTMLElement | null} */
let focusBefore = null;
// Whether the game's first board was painted (a frame after it was drawn).
let boardPainted = false;
function keepDialogsModal() {
  const children = /** @type {HTMLElement[]} */ ([...stage.children]);
  let top = null;
  for (const child of children) if (child.classList.contains('dialog')) top = child;
  for (const child of children) {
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
  if (!topDialog && document.activeElement instanceof HTMLElement && document.activeElement !== document.body)
    focusBefore = document.activeElement;
  topDialog = top;
  if (top && !boardPainted) {
    // A dialog on the first board takes the focus once that board is painted: focus() lays the
    // page out at once, and the first paint would wait for it.
    requestAnimationFrame(() => setTimeout(() => { if (topDialog === top) top.focus({preventScroll: true}); }, 0));
  } else if (top) {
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
  // One sentence after another; a text that ends its own sentence (« Copié ! ») takes no full stop.
  if (said.length) live.textContent = said.reduce((all, t) => all + (/[.!?…]$/.test(all) ? ' ' : '. ') + t);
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

// A notice of the game's the page knows to be wrong (« Copié ! » where the copy did not happen)
// shows the page's text instead, for as long as it stays up; one not up within two frames is let go.
/** @type {{text: string, replacing: string | null, frames: number} | null} */
let instead = null;
/** @param {string} text */
export function replaceNotice(text) {
  instead = {text, replacing: null, frames: 0};
  wake();
}
/** @param {any[]} objects the scene's */
function correctNotice(objects) {
  if (!instead) return;
  const notice = objects.find((o) => o.role === 'notice' && o.t);
  if (!notice) {
    if (instead.replacing !== null || ++instead.frames > 2) instead = null;
    return;
  }
  if (instead.replacing === null) instead.replacing = notice.t;
  if (notice.t === instead.replacing) notice.t = instead.text;
  else instead = null;
}

let pageBackground = '';
let focusedName = null;  // the node the platform's focus is on, as last drawn
// The Tab (or Shift+Tab) just sent: the ring passes over a control the page does not show (the
// install control while the browser offers no prompt), so a Tab always lands on something seen.
/** @type {string | null} */
let tabbing = null;
/** @param {string | null} key the key just sent, when it moves the ring */
export function tabbed(key) { tabbing = key; }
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
  correctNotice(scene.o);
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
    // A text the player may select and copy by hand (a challenge's code and link).
    set(entry, 'sel', o.sel ? 1 : 0, (v) => { el.classList.toggle('selectable', !!v); });
    set(entry, 'cs', o.cs || '', (v) => { if (v) el.dataset.state = v; else delete el.dataset.state; });
    set(entry, 'hint', o.hint || '', (v) => {
      if (v) {
        el.dataset.hint = '';
        s.setProperty('--hint', v);
      } else {
        delete el.dataset.hint;
      }
    });
    set(entry, 'mk', o.mk ? JSON.stringify(o.mk) : '', () => { shapeOn(el, 'mark', o.mk); });
    set(entry, 'cur', o.cur ? JSON.stringify(o.cur) : '', () => { shapeOn(el, 'cursor', o.cur); });
    set(entry, 'ring', o.ring ? JSON.stringify(o.ring) : '', () => { ringOn(el, o.ring); });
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
    set(entry, 'gone', o.inst && !canInstall() ? 1 : 0, (v) => { s.display = v ? 'none' : ''; });
    // The selector's own element is a picture of it: its group carries its name.
    set(entry, 'ah', o.ah || o.rg || (!o.b && !o.t && !o.a) ? 1 : 0, (v) => {
      if (v) el.setAttribute('aria-hidden', 'true'); else el.removeAttribute('aria-hidden');
    });
    // A text named otherwise than it shows (a record's bar, « 3 essais : 2 victoires ») is read by its name;
    // a named element with no text of its own (the rules' carousel) is a named group, as a name on
    // an element with no role is read by no screen reader.
    if (!o.b && o.role !== 'tile' && o.role !== 'selector_item') {
      set(entry, 'img', o.a ? (o.t ? 'img' : 'group') : '', (v) => {
        if (v) el.setAttribute('role', v); else el.removeAttribute('role');
        if (v === 'group' && o.role === 'carousel') el.setAttribute('aria-roledescription', 'carrousel');
        else el.removeAttribute('aria-roledescription');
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
  const ringed = focusedName !== null ? scene.o.find((/** @type {any} */ o) => o.n === focusedName) : null;
  if (tabbing && ringed && ringed.inst && !canInstall() && api) {
    api.key(tabbing);
    wake();
  } else {
    tabbing = null;
  }
}

/**
 * Where a pointer event falls on the game's canvas, in canvas units, and how many units a CSS
 * pixel is.
 * @param {{clientX: number, clientY: number}} event
 */
export function toCanvas(event) {
  return {
    x: (event.clientX - fit.boxLeft - fit.left) / fit.scale,
    y: (event.clientY - fit.boxTop - fit.top) / fit.scale,
    unitsPerPixel: 1 / fit.scale,
  };
}
/** The name of the node the game's focus is on, as last drawn (null for none). */
export const focused = () => focusedName;

// ---- the loop ---------------------------------------------------------------------------------

let t0 = 0;
let scheduled = false;
let frames = 0;
export const framesDrawn = () => frames;
/** @type {(() => void)[]} */
const firstBoardListeners = [];
let firstBoard = false;
/** Hears of the first board drawn, once. @param {() => void} listener */
export function whenFirstBoard(listener) { firstBoardListeners.push(listener); }

// At rest, the game still wants a frame when what it shows changes by itself (midnight, a
// countdown's minute): a timer asks for it then.
/** @type {ReturnType<typeof setTimeout> | undefined} */
let restTimer;
function sleep() {
  if (restTimer !== undefined) clearTimeout(restTimer);
  restTimer = undefined;
  if (!api || !phase.running) return;
  if (api.busy()) {
    wake();
    return;
  }
  const seconds = api.wakeIn();
  if (seconds >= 0) restTimer = setTimeout(wake, Math.min(seconds * 1000, 2 ** 31 - 1));
}

// Asks for a frame, once, while the game runs.
export function wake() {
  if (scheduled || !api || !phase.running) return;
  scheduled = true;
  requestAnimationFrame(tick);
}

/**
 * One frame of the game at `now` seconds, drawn; false when the game stopped.
 * @param {number} now
 */
function step(now) {
  if (!api) return false;
  if (api.frame(now) !== 0) {
    if (phase.running) fatal(TEXTS.stopped, api.error());
    return false;
  }
  frames++;
  const scene = api.scene();
  if (!scene) {
    if (phase.running) fatal(TEXTS.stopped, api.error());
    return false;
  }
  // The game's first board takes the place of the shell index.html drew, in this one task.
  if (!firstBoard) dropShell();
  draw(JSON.parse(scene));
  flushLog(api.log());
  if (!firstBoard) {
    firstBoard = true;
    performance.mark('kestrum-first-board');
    // Marked as the bench's floor marks its own: in the frame after the board is in the page. The
    // board is kept as the next visit's shell in a task of its own after that paint (a copy of
    // every element's style: the first board's task, and a key pressed on it, would wait for it).
    requestAnimationFrame(() => {
      boardPainted = true;
      performance.mark('kestrum-board-painted');
      setTimeout(keepShell, 0);
    });
    for (const listener of firstBoardListeners) listener();
  }
  return true;
}

/** @param {number} timestamp */
function tick(timestamp) {
  scheduled = false;
  if (!api || !phase.running) return;
  if (!step(Math.max(0, (timestamp - t0) / 1000))) return;
  sleep();
}

/**
 * Draws the game's first board and steps it from then on. `screen` is the room the game opened
 * with.
 * @param {Api} game
 * @param {string} screen
 */
export function run(game, screen) {
  api = game;
  shapeSent = screen;
  layoutStage();
  t0 = performance.now();
  if (step(0)) sleep();
}
