//# allFunctionsCalledOnLoad
// @ts-check
// The board painted before the game's code arrives. At a first board with no row checked and no
// panel over it, the page keeps its elements in the page's storage, without a letter in a tile or
// a shape the game placed on one, with the room they were drawn for; the next visit's index.html
// draws them as its first paint (the same elements in the same places, in the player's palette
// and theme), and the game's own first board takes their place in the task that draws it.
import {phase, stage} from './page.js';

export const SHELL_KEY = 'kestrum-shell';

/** The shell's elements leave the page: the game's first board is in, or the game cannot start. */
export function dropShell() {
  for (const el of stage.querySelectorAll('.shell')) el.remove();
}
phase.onChange((now) => { if (now === 'failed') dropShell(); });

/** @param {Storage} storage */
function write(storage) {
  // A row checked colours its tiles and keys, and a panel or a dialog is not the board.
  if (stage.querySelector('.role-tile[data-state]:not([data-state="white"]), [role="dialog"], [aria-modal]')) return;
  /** @type {string[][]} */
  const objects = [];
  for (const el of stage.querySelectorAll('.obj')) {
    if (!(el instanceof HTMLElement) || el.classList.contains('page-dots') || el.style.display === 'none') continue;
    const tile = el.classList.contains('role-tile');
    const style = /** @type {HTMLElement} */ (el.cloneNode(false)).style;
    if (tile) {
      for (const name of ['mark', 'cursor']) {
        for (const p of ['x', 'y', 'w', 'h', 'c']) style.removeProperty(`--${name}-${p}`);
      }
    }
    objects.push([[...el.classList].filter((c) => c === 'obj' || c.startsWith('role-') || c === 'left').join(' '),
                  style.cssText, tile ? '' : el.textContent || '']);
  }
  storage.setItem(SHELL_KEY, JSON.stringify({
    v: 1, w: innerWidth, h: innerHeight, bg: document.documentElement.style.backgroundColor, stage: stage.style.cssText,
    o: objects,
  }));
}

/** Keeps the board just drawn as the next visit's shell, where it is one. */
export function keepShell() {
  try {
    write(window.localStorage);
  } catch (e) {
    // No storage, or no room in it: the next visit paints the game's board when it comes.
  }
}

/** Forgets the shell (the store erased). */
export function forgetShell() {
  try {
    window.localStorage.removeItem(SHELL_KEY);
  } catch (e) { /* no storage */ }
}
