//# allFunctionsCalledOnLoad
// @ts-check
// The game's functions, as the page calls them. Strings cross in the module's heap (a copy the
// call frees), never on its stack: a long store's text or link would overflow the stack's few
// megabytes. A trap of the module (a WebAssembly RuntimeError: an abort, memory run out) stops the
// game at the page's boundary with its one message; the calls after it do nothing. The module's
// own faults come back as kestrum_frame's failure, with their message in kestrum_error.
import {fatal, TEXTS} from './page.js';

/**
 * @typedef {'string' | 'number'} Type
 * @typedef {{open(options: string): number, error(): string, focus(focused: number): void,
 *   link(fragment: string): void, frame(now: number): number, busy(): number, wakeIn(): number,
 *   scene(): string,
 *   pointer(kind: number, x: number, y: number, ms: number, unitsPerPixel: number): void,
 *   key(key: string): void, activate(name: string): void, flush(): void, fields(): string,
 *   log(): string, screen(width: number, height: number): void, expect(list: string, count: number): void,
 *   guess(resources: string, store: string, tick: number, link: string): string, wanted(): string,
 *   addSlice(list: string, size: number, letter: number, slice: string): number,
 *   complete(list: string): number}} Api
 */

// Each function: its name in the module, what it returns (null for nothing) and the types of its
// arguments.
/** @type {Record<keyof Api, [string, Type | null, Type[]]>} */
const FUNCTIONS = {
  open: ['kestrum_open', 'number', ['string']],
  error: ['kestrum_error', 'string', []],
  focus: ['kestrum_focus', null, ['number']],
  link: ['kestrum_link', null, ['string']],
  frame: ['kestrum_frame', 'number', ['number']],
  busy: ['kestrum_busy', 'number', []],
  wakeIn: ['kestrum_wake_in', 'number', []],
  scene: ['kestrum_scene', 'string', []],
  pointer: ['kestrum_pointer', null, ['number', 'number', 'number', 'number', 'number']],
  key: ['kestrum_key', null, ['string']],
  activate: ['kestrum_activate', null, ['string']],
  flush: ['kestrum_flush', null, []],
  fields: ['kestrum_fields', 'string', []],
  log: ['kestrum_log', 'string', []],
  screen: ['kestrum_screen', null, ['number', 'number']],
  expect: ['kestrum_expect', null, ['string', 'number']],
  guess: ['kestrum_guess_slices', 'string', ['string', 'string', 'number', 'string']],
  wanted: ['kestrum_wanted', 'string', []],
  addSlice: ['kestrum_add_slice', 'number', ['string', 'number', 'number', 'string']],
  complete: ['kestrum_complete', 'number', ['string']],
};

// What a call gives once the module has trapped.
/** @type {Partial<Record<keyof Api, number | string>>} */
const FAILED = {open: 1, frame: 1, busy: 0, scene: '', fields: '{}', log: '', error: '', guess: '[]', wanted: '[]',
                addSlice: 1, complete: 1};

let trapped = false;
/** @type {(() => void)[]} */
const onTrap = [];
/** Hears of a trap of the module, once. @param {() => void} listener */
export function whenTrapped(listener) { onTrap.push(listener); }
export const hasTrapped = () => trapped;

/**
 * @param {any} game the module, as createKestrum gives it
 * @param {string} text
 */
function heapString(game, text) {
  const size = game.lengthBytesUTF8(text) + 1;
  const at = game._malloc(size);
  if (!at) throw new Error(`the game has no room for a text of ${size} bytes`);
  game.stringToUTF8(text, at, size);
  return at;
}

/**
 * The page's calls into the module `game`.
 * @param {any} game
 * @returns {Api}
 */
export function bridge(game) {
  /** @type {any} */
  const api = {};
  for (const [name, [exported, returns, types]] of Object.entries(FUNCTIONS)) {
    const call = game[`_${exported}`];
    api[name] = (/** @type {any[]} */ ...args) => {
      if (trapped) return FAILED[/** @type {keyof Api} */ (name)];
      /** @type {number[]} */
      const held = [];
      try {
        const given = types.map((type, i) => {
          if (type !== 'string') return args[i];
          const at = heapString(game, String(args[i]));
          held.push(at);
          return at;
        });
        const result = call(...given);
        return returns === 'string' ? game.UTF8ToString(result) : returns === 'number' ? result : undefined;
      } catch (e) {
        trapped = true;
        fatal(TEXTS.stopped, String(e && e.message || e));
        for (const listener of onTrap) listener();
        return FAILED[/** @type {keyof Api} */ (name)];
      } finally {
        if (!trapped) for (const at of held) game._free(at);
      }
    };
  }
  return api;
}
