//# allFunctionsCalledOnLoad
// @ts-check
// What the game asks of the browser: the clipboard, the share sheet, the install prompt, links,
// and the console for its log.
import {debug, logging, TEXTS} from './page.js';
import {replaceNotice, wake} from './render.js';

// The game copies a text and says « Copié ! » at once. The clipboard's answer comes later where
// there is one (secure contexts); elsewhere (a plain-http address) the text is copied by the
// selection, which answers at once. A copy that did not happen says « Copie impossible » in the
// place of « Copié ! ».
/** @param {string} text */
export function copy(text) {
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch((e) => {
      debug('clipboard refused:', e.message);
      replaceNotice(TEXTS.copyFailed);
    });
    return;
  }
  if (!copyBySelection(text)) replaceNotice(TEXTS.copyFailed);
}

/** @param {string} text */
function copyBySelection(text) {
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.setAttribute('aria-hidden', 'true');
  area.style.position = 'fixed';
  area.style.opacity = '0';
  const focused = document.activeElement;
  document.body.append(area);
  area.select();
  let done = false;
  try {
    done = document.execCommand('copy');
  } catch (e) {
    done = false;
  }
  area.remove();
  if (focused instanceof HTMLElement) focused.focus({preventScroll: true});
  debug(done ? 'copied by the selection' : 'nothing copied (no clipboard, the selection refused)');
  return done;
}

/**
 * @param {string} subject
 * @param {string} text
 * @param {string} title
 */
export function share(subject, text, title) {
  if (navigator.share) {
    navigator.share({title: subject, text}).catch((e) => debug('share sheet closed:', e.name));
    return;
  }
  // The game has copied the text and says « Copié ! » already: the clipboard is the share.
  debug('no share sheet; the text is in the clipboard', title);
}

// The control the layout marks as the install (★) offers the browser's own install prompt, and
// is hidden where the browser offers none or the game is installed already.
/** @type {any} the browser's BeforeInstallPromptEvent */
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
export const canInstall = () => installPrompt !== null;
function install() {
  if (!installPrompt) return;
  const asked = installPrompt;
  installPrompt = null;
  asked.prompt();
  asked.userChoice.then((/** @type {{outcome: string}} */ choice) => debug('install:', choice.outcome), () => {});
  wake();
}

/**
 * Opens `url` in a new tab; true when the browser opened one (a blocked pop-up is false).
 * @param {string} url
 */
export function openLink(url) {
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
  // Opened without 'noopener' (with it the browser hands back no window, opened or not), and cut
  // from this page at once.
  const opened = window.open(url, '_blank');
  if (opened) opened.opener = null;
  debug(opened ? 'open' : 'not opened (blocked):', url);
  return opened !== null;
}

// The game's log, at debug level: its lines are gathered and written once a frame.
/** @type {string[]} */
let logLines = [];
/** @param {string} line */
export function log(line) {
  logLines.push(line);
}
/** @param {string} kept the game's own lines since the last call */
export function flushLog(kept) {
  if (kept) logLines.push(kept);
  if (!logLines.length) return;
  if (logging) console.debug(logLines.join('\n'));
  logLines = [];
}
