//# allFunctionsCalledOnLoad
// @ts-check
// The player's input, handed to the game: pointers on the stage, buttons activated without one,
// keys, and what the page hears of the browser (focus, leaving, a link followed, a new size).
import {gameLink, phase, stage} from './page.js';
import {focused, layoutStage, shapeCanvas, tabbed, toCanvas, wake} from './render.js';
import {keepShell} from './shell.js';

/** @typedef {import('./bridge.js').Api} Api */

// Input that comes before the game plays waits for it (see boot.js): a row typed, a size chosen,
// another grid, each may need a word of the rest of the lists.
/** @type {Api | null} */
let api = null;
/** @type {(deliver: (game: Api) => void, typing: boolean) => void} */
let whenPlaying = () => {};

/**
 * Input reaches `game` from now on, through `gate`, which gives it at once or when the game plays
 * (`typing`: it only types in the grid on the board: a letter, Backspace, Enter, a key of the
 * game's keyboard).
 * @param {Api} game
 * @param {(deliver: (game: Api) => void, typing: boolean) => void} gate
 */
export function listen(game, gate) {
  api = game;
  whenPlaying = gate;
  // The keys pressed on the shell, before the game was up, are typed now, in order (each a
  // letter, Backspace or Enter: index.html keeps no other).
  if (window.kestrumEarlyKey) document.removeEventListener('keydown', window.kestrumEarlyKey);
  const early = window.kestrumEarlyKeys || [];
  window.kestrumEarlyKeys = [];
  for (const key of early) gate((g) => g.key(key), true);
}

/**
 * @param {number} kind 0 down, 1 move, 2 up, 3 cancel
 * @param {PointerEvent} event
 */
function pointer(kind, event) {
  const p = toCanvas(event);
  whenPlaying((game) => game.pointer(kind, p.x, p.y, event.timeStamp, p.unitsPerPixel), pointerTypes);
  wake();
}

/** @param {EventTarget | null} target */
const onKey = (target) => target instanceof Element && target.closest('.role-key') !== null;
// A text the player may select (a challenge's code): the browser's press, drag and menu select it,
// and the game hears nothing of them.
/** @param {EventTarget | null} target */
const onSelectable = (target) => target instanceof Element && target.closest('.selectable') !== null;

/** @type {number | null} */
let activePointer = null;
// Whether the pointer down now began on a key of the game's keyboard (its move and up go with it).
let pointerTypes = false;
stage.addEventListener('pointerdown', (event) => {
  if (!api || !phase.running || activePointer !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
  if (onSelectable(event.target)) return;
  event.preventDefault();  // no focus ring, text selection or emulated mouse for a tap
  activePointer = event.pointerId;
  pointerTypes = onKey(event.target);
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
// The wheel turns a list as the arrows do (the game's overlay on top decides whether anything
// turns): one turn for each 120 ms of wheel events, as a touchpad sends dozens a second.
let wheelTurned = 0;
stage.addEventListener('wheel', (event) => {
  if (!api || !phase.running || event.ctrlKey) return;
  event.preventDefault();
  if (event.deltaY === 0 || event.timeStamp - wheelTurned < 120) return;
  wheelTurned = event.timeStamp;
  const key = event.deltaY > 0 ? 'ArrowDown' : 'ArrowUp';
  whenPlaying((game) => game.key(key), false);
  wake();
}, {passive: false});
// A button activated without a pointer: the keyboard's Enter or Space on it, a screen reader.
stage.addEventListener('click', (event) => {
  const button = event.target instanceof Element ? event.target.closest('button, [role="radio"]') : null;
  if (!api || !phase.running || !(button instanceof HTMLElement) || event.detail !== 0) return;
  const name = button.dataset.name || '';
  whenPlaying((game) => game.activate(name), onKey(button));
  wake();
});
stage.addEventListener('contextmenu', (event) => {
  if (!onSelectable(event.target)) event.preventDefault();
});

// The keys the game reads by name; every other key it gets is one character typed. A key the
// browser names otherwise ("F5", "Home", "Shift", "Dead", "Unidentified") is not the game's: it
// keeps what the browser does with it.
const NAMED_KEYS = new Set(['Enter', 'Backspace', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Escape', 'Tab', ' ']);
/** @param {string} key */
export const isGameKey = (key) => NAMED_KEYS.has(key) || ([...key].length === 1 && key.trim() !== '');

// Keys go to the game, which decides what each does (the overlay on top takes them all), and
// moves its own focus ring: Tab and Shift+Tab never walk the page's buttons behind a panel.
document.addEventListener('keydown', (event) => {
  if (!api || !phase.running || event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
  if (!isGameKey(event.key)) return;
  const target = event.target instanceof HTMLElement && stage.contains(event.target) ? event.target : null;
  // A button a screen reader put the page's focus on, away from the game's ring: its own click.
  const button = target instanceof HTMLButtonElement ? target : null;
  if (button && button.dataset.name !== focused() && (event.key === 'Enter' || event.key === ' ')) return;
  const key = event.key === 'Tab' && event.shiftKey ? 'Shift+Tab' : event.key;
  // Space or Enter on a size a screen reader put the focus on, away from the ring, chooses it.
  const radio = target && target.getAttribute('role') === 'radio' ? target : null;
  if (radio && radio.dataset.name !== focused() && (event.key === 'Enter' || event.key === ' ')) {
    event.preventDefault();
    api.activate(radio.dataset.name || '');
    wake();
    return;
  }
  event.preventDefault();
  // Typing takes the focus off, as it takes the game's ring off: Enter after letters is « OK »,
  // not a press of the button a panel that closed gave the page's focus back to.
  const left = button || radio;
  if (left && (key === 'Backspace' || (key.length === 1 && key.trim() !== ''))) left.blur();
  tabbed(key === 'Tab' || key === 'Shift+Tab' ? key : null);
  const typing = key === 'Backspace' || key === 'Enter' || (key.length === 1 && key.trim() !== '');
  whenPlaying((game) => game.key(key), typing);
  wake();
});

// A paste types its letters, as the window's Ctrl+V and the terminal's paste do: of a challenge's
// link or message, the code alone (after "defi=", or after the message's last arrow); the game
// folds each character as it would a typed one, and drops the spaces and dashes of its groups.
/** @param {string} text */
function pastedText(text) {
  const link = /defi=([A-Za-z]*)/.exec(text);
  if (link) return link[1];
  const arrow = text.lastIndexOf('\u2192');
  return (arrow >= 0 ? text.slice(arrow + 1) : text).replace(/[\s-]/g, '');
}
document.addEventListener('paste', (event) => {
  if (!api || !phase.running || !event.clipboardData) return;
  event.preventDefault();
  const characters = [...pastedText(event.clipboardData.getData('text/plain'))].filter(isGameKey).slice(0, 64);
  whenPlaying((game) => { for (const c of characters) game.key(c); }, true);
  wake();
});

document.addEventListener('visibilitychange', () => {
  if (!api || !phase.running) return;
  // The board as the player leaves it is the next visit's shell (a phone may never say pagehide).
  if (document.visibilityState === 'hidden') keepShell();
  api.focus(document.visibilityState === 'visible' ? 1 : 0);
  wake();
});
window.addEventListener('pagehide', () => {
  if (!api || !phase.running) return;
  api.flush();
  keepShell();
});
// A challenge link followed while the game is open: "#defi=CODE" reaches the game as it would
// have at the start (after the tutorial on a first visit).
window.addEventListener('hashchange', () => {
  if (!api || !phase.running || !location.hash) return;
  // Its word may be of a slice of the guess list not here yet: it waits for the whole list.
  const fragment = gameLink();
  whenPlaying((game) => game.link(fragment), false);
  wake();
});
window.addEventListener('resize', () => {
  shapeCanvas();
  layoutStage();
});
