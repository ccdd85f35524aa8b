// The page of the worker prototype (probe_worker.js): it keeps the DOM and the input, and draws
// the scenes the worker sends with the page's own renderer (render.js), given a game whose frames
// are the worker's. A first board and typed keys, nothing more.
import {phase, board} from './page.js';
import {run} from './render.js';

const worker = new Worker('probe_worker.js');
let scene = '';
let busy = 0;
let started = false;
const sent = [];
// What render.js calls of the game: the frames are stepped in the worker, so a frame here draws
// the last scene it sent.
const api = /** @type {any} */ ({
  frame: () => 0, scene: () => scene, busy: () => 0, wakeIn: () => -1, log: () => '', key: () => {}, screen: () => {},
});
let stored = '';
try { stored = localStorage.getItem('kestrum-settings') || ''; } catch (e) { /* none */ }
const room = board.getBoundingClientRect();
worker.postMessage({store: stored, width: room.width, height: room.height, tick: 5});
worker.onmessage = (event) => {
  if (event.data.failed) {
    document.body.textContent = event.data.failed;
    return;
  }
  scene = event.data.scene;
  busy = event.data.busy;
  if (!started) {
    started = true;
    phase.to('board');
    run(api, `${room.width}x${room.height}`);
    performance.mark('kestrum-first-key');
    performance.mark('kestrum-row');
    return;
  }
  const at = sent.shift();
  if (at !== undefined) performance.measure('probe-key', {start: at, end: performance.now()});
  requestAnimationFrame(() => { api.frame(); run(api, `${room.width}x${room.height}`); });
  if (busy) requestAnimationFrame((t) => worker.postMessage({frame: t / 1000}));
};
document.addEventListener('keydown', (event) => {
  if (!started || event.key.length !== 1) return;
  sent.push(performance.now());
  worker.postMessage({key: event.key});
});
