//# allFunctionsCalledOnLoad
// @ts-check
// The page around the game: the options of its address, its elements, its own texts and
// messages, and its one phase.
//
// The phase says where the page stands, as the root element's data-state (read by the style and
// the tests):
//   loading  the data and the game's module are on their way, then the game opens
//   board    the first board is drawn and the rest of the guess list is on its way: typing in the
//            grid on the board reaches the game (once this tab holds the lock), the rest waits
//            for the list
//   cut      the network went away before the whole guess list came: as 'board', the list
//            fetched again when the network is back
//   playing  every input reaches the game
//   failed   the game cannot start or has stopped: one message, and nothing more is asked of it

/** @typedef {'loading' | 'board' | 'cut' | 'playing' | 'failed'} Phase */

/** @type {Record<Phase, Phase[]>} */
const MOVES = {
  loading: ['board', 'failed'],
  board: ['cut', 'playing', 'failed'],
  cut: ['playing', 'failed'],
  playing: ['failed'],
  failed: [],
};

/** @type {Phase} */
let current = 'loading';
/** @type {((phase: Phase) => void)[]} */
const listeners = [];

export const phase = {
  /** @returns {Phase} */
  get now() { return current; },
  /** Whether the game runs: its frames are stepped and its input taken (held or given). */
  get running() { return current === 'board' || current === 'cut' || current === 'playing'; },
  /**
   * Moves to `next` if the phase may go there from where it is; false otherwise (a page that has
   * failed stays failed).
   * @param {Phase} next
   */
  to(next) {
    if (!MOVES[current].includes(next)) return false;
    current = next;
    document.documentElement.dataset.state = next;
    for (const listener of listeners) listener(next);
    return true;
  },
  /** @param {(phase: Phase) => void} listener */
  onChange(listener) { listeners.push(listener); },
};

export const params = new URLSearchParams(location.search);
// The console hears the game's log (which names the hidden word) and the page's own notes only
// when the page is opened with ?log=1.
export const logging = params.get('log') === '1';
/** @param {...unknown} args */
export const debug = (...args) => { if (logging) console.debug('kestrum:', ...args); };

// What follows the address's "#" as the game gets it: "defi=CODE" at most, with one letter more
// than the longest code, so that a longer one is still refused as too long (a link of megabytes
// would otherwise cross to the game whole).
const LINK_LIMIT = 'defi='.length + 12 + 1;
export const gameLink = () => location.hash.slice(1, 1 + LINK_LIMIT);

/** @param {string} id */
function element(id) {
  const found = document.getElementById(id);
  if (!found) throw new Error(`index.html has no #${id}`);
  return found;
}
export const stage = element('stage');
export const board = element('game');
export const live = element('live');
const notice = element('notice');
const fatalBox = element('fatal');

// The page's own texts: what it says when the game cannot start or has stopped, before or
// without the game's code (whose texts are in screens/common/texts.h), and the name of the
// install control, which only the page knows.
export const TEXTS = {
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
  copyFailed: 'Copie impossible',
};

/**
 * Stops the page with one message: a title, what went wrong, and a way out where there is one.
 * @param {string} title
 * @param {string} [detail]
 * @param {{label: string, run: () => void} | null} [action]
 */
export function fatal(title, detail, action) {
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
  phase.to('failed');
  debug('stopped:', title, detail || '');
}

/**
 * A note of the page's own, over the game: brief, or lasting.
 * @param {string} text
 * @param {boolean} [lasting]
 */
export function note(text, lasting) {
  notice.textContent = text;
  notice.className = '';
  void notice.offsetWidth;  // restarts the fade of a note shown again
  notice.className = lasting ? 'lasting' : 'brief';
}
notice.addEventListener('animationend', () => { notice.className = ''; });
