//# allFunctionsCalledOnLoad
// @ts-check
// What the game asks of the browser: the clipboard, the share sheet, the install prompt, links,
// and the console for its log.
import {debug, logging} from './page.js';
import {wake} from './render.js';

/** @param {string} text */
export function copy(text) {
  if (navigator.clipboard && navigator.clipboard.writeText) {
    return navigator.clipboard.writeText(text).then(() => true, (e) => {
      debug('clipboard refused:', e.message);
      return false;
    });
  }
  return Promise.resolve(false);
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
