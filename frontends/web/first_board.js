// The first visit's first board, as the game draws it, for index.html to paint before any script
// arrives (build_site.py runs this once the game is compiled):
//
//   node frontends/web/first_board.js GAME_DIR DATA_DIR > first-board.json
//
// The game (kestrum.js and kestrum.wasm of GAME_DIR, with the plain data of DATA_DIR) is opened
// as a first visit opens it, with nothing stored, in the dark and in the light theme; its first
// frame is drawn on every shape of canvas a screen can give it. The canvas is the layout's
// reference grown along one axis (platform/placement.cpp), so each of its four cases (portrait or
// landscape, grown in height or in width) is one length; the board of each case is kept as its
// objects, with every number that changes along that length as the few points it is linear
// between. The page works the board out for its own room from them (index.html).
'use strict';

const fs = require('fs');
const path = require('path');

const [gameDir, dataDir] = process.argv.slice(2);
if (!gameDir || !dataDir) {
  console.error('usage: node frontends/web/first_board.js GAME_DIR DATA_DIR');
  process.exit(2);
}

// The canvas of each case, from its reference, and the lengths sampled: every 4 units from the
// reference to a screen 2.6 times as long as it is wide (beyond, no phone).
const REFERENCE = { portrait: [1080, 1920], landscape: [1920, 1080] };
const STEP = 4;
// A number within this many canvas units of the line between two kept points is on it.
const TOLERANCE = 0.02;
// The numbers of an object the page places it by, in this order.
const NUMBERS = ['x', 'y', 'w', 'h', 'sx', 'sy', 'r', 'fs'];

function fail(message) {
  console.error(`first_board: ${message}`);
  process.exit(1);
}

async function openGame(systemLight) {
  // The module is built for a page: it runs here as one, given its compiled code.
  globalThis.window = globalThis;
  const source = fs.readFileSync(path.join(gameDir, 'kestrum.js'), 'utf8');
  const createKestrum = new Function(`${source}\nreturn createKestrum;`)();
  const wasm = fs.readFileSync(path.join(gameDir, 'kestrum.wasm'));
  const nothing = () => {};
  const game = await createKestrum({
    instantiateWasm: (imports, done) => {
      WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance, r.module), (e) => fail(String(e)));
      return {};
    },
    print: nothing, printErr: nothing,
    kestrumStoreWrite: () => 1, kestrumShare: nothing, kestrumCopy: nothing, kestrumOpen: nothing,
    kestrumWant: nothing, kestrumUsed: nothing,
  });
  game.FS.mkdirTree('/data/layouts');
  game.FS.mkdirTree('/home');
  for (const name of fs.readdirSync(dataDir)) {
    const file = path.join(dataDir, name);
    if (fs.statSync(file).isFile()) game.FS.writeFile(`/data/${name}`, fs.readFileSync(file));
  }
  for (const name of fs.readdirSync(path.join(dataDir, 'layouts')))
    game.FS.writeFile(`/data/layouts/${name}`, fs.readFileSync(path.join(dataDir, 'layouts', name)));
  const text = (t) => {
    const size = game.lengthBytesUTF8(t) + 1;
    const at = game._malloc(size);
    game.stringToUTF8(t, at, size);
    return at;
  };
  const options = { resources: '/data', dataDir: '/home', startTick: 1, fixedTick: true, shareLink: '', link: '',
                    systemLight, screenWidth: 1080, screenHeight: 1920, store: '', storeLabel: 'the store',
                    slicedLists: [] };
  if (game._kestrum_open(text(JSON.stringify(options))) !== 0)
    fail(`the game does not open: ${game.UTF8ToString(game._kestrum_error())}`);
  return (width, height) => {
    game._kestrum_screen(width, height);
    if (game._kestrum_frame(0) !== 0) fail(`the first frame fails: ${game.UTF8ToString(game._kestrum_error())}`);
    return JSON.parse(game.UTF8ToString(game._kestrum_scene()));
  };
}

// The screens of one case: [width, height] for each length sampled.
function screens(orientation, axis) {
  const [w, h] = REFERENCE[orientation];
  const out = [];
  const longest = axis === 'h' ? 2.6 * w : 2.6 * h;
  for (let g = axis === 'h' ? h : w; g <= longest; g += STEP) {
    const screen = axis === 'h' ? [w, g] : [g, h];
    // A portrait screen grown in width stays one while it is no wider than tall, a landscape one
    // grown in height while it is wider than tall.
    if (orientation === 'portrait' && screen[0] > screen[1]) break;
    if (orientation === 'landscape' && screen[0] <= screen[1]) break;
    out.push({ g, screen });
  }
  return out;
}

// What of an object does not change with the length: its kind, text and colours (the numbers are
// kept apart).
const shapeOf = (o) => JSON.stringify([o.n, o.role, o.b ? 1 : 0, o.t || '', o.l ? 1 : 0, o.bg || '', o.tc || '',
                                       o.dots ? [o.dots.n, o.dots.c, o.dots.on, o.dots.off] : null]);
const numbersOf = (o) => [...NUMBERS.map((k) => o[k] || 0),
                          ...(o.dots ? [o.dots.x, o.dots.y, o.dots.d, o.dots.r] : [])];

// The points a sampled number is linear between: a constant, or [g0, v0, g1, v1, ...].
function knots(gs, values) {
  if (values.every((v) => Math.abs(v - values[0]) <= TOLERANCE)) return values[0];
  const kept = [0];
  let start = 0;
  for (let end = 2; end < gs.length; end++) {
    const slope = (values[end] - values[start]) / (gs[end] - gs[start]);
    const fits = values.slice(start + 1, end).every((v, i) =>
      Math.abs(values[start] + slope * (gs[start + 1 + i] - gs[start]) - v) <= TOLERANCE);
    if (!fits) {
      start = end - 1;
      kept.push(start);
    }
  }
  kept.push(gs.length - 1);
  const round = (v) => Math.round(v * 1000) / 1000;
  return kept.flatMap((i) => [gs[i], round(values[i])]);
}

// A number as the page needs it: to a hundredth of a canvas unit (a few thousandths of a pixel).
const round = (v) => Math.round(v * 100) / 100;

async function main() {
  // Per theme, each case's runs of lengths drawn alike: [{orientation, axis, part}].
  const themes = [];
  for (const light of [false, true]) {
    const frame = await openGame(light);
    const theme = [];
    for (const orientation of ['portrait', 'landscape']) {
      for (const axis of ['h', 'w']) {
        const samples = screens(orientation, axis).map(({ g, screen }) => ({ g, scene: frame(...screen) }));
        // Runs of lengths over which the same objects show the same texts: one part each.
        let run = [];
        for (const sample of samples) {
          const key = JSON.stringify([sample.scene.bg, sample.scene.o.map(shapeOf)]);
          if (run.length && run[0].key !== key) { theme.push({ orientation, axis, part: run }); run = []; }
          run.push({ ...sample, key });
        }
        if (run.length) theme.push({ orientation, axis, part: run });
      }
    }
    themes.push(theme);
  }
  // The objects, their texts and colours are those of a phone held upright (the first part); a
  // part that draws others (another arrangement of the layout, a theme that differs) keeps no shell.
  const objectsOf = (scene) => JSON.stringify(scene.o.map((o) => [o.n, o.role, o.l ? 1 : 0, o.role === 'tile' ? '' : o.t || '',
                                                                   o.dots ? [o.dots.n, o.dots.c] : 0]));
  const coloursOf = (scene) => JSON.stringify([scene.bg, scene.o.map((o) => [o.bg || '', o.tc || '', ...(o.dots ? [o.dots.on, o.dots.off] : [])])]);
  const first = themes[0][0].part[0].scene;
  const objects = objectsOf(first);
  const colours = themes.map((theme) => coloursOf(theme[0].part[0].scene));
  const cases = [];
  themes[0].forEach(({ orientation, axis, part }, index) => {
    const light = themes[1][index];
    const same = light && light.orientation === orientation && light.axis === axis && light.part.length === part.length &&
      objectsOf(part[0].scene) === objects && coloursOf(part[0].scene) === colours[0] &&
      coloursOf(light.part[0].scene) === colours[1];
    const gs = part.map((s) => s.g);
    if (!same) {
      console.error(`first_board: no first board for ${orientation} screens of ${axis === 'h' ? 'height' : 'width'} ${gs[0]} to ${gs[gs.length - 1]}: they draw other objects`);
      return;
    }
    const numbers = part[0].scene.o.map((o, i) => {
      const values = part.map((s) => numbersOf(s.scene.o[i]).map(round));
      return values[0].map((_, k) => knots(gs, values.map((v) => v[k])));
    });
    cases.push({ L: orientation === 'landscape' ? 1 : 0, A: axis === 'w' ? 1 : 0, lo: gs[0], hi: gs[gs.length - 1], n: numbers });
  });
  // Each object: its kind (role, and « left » for a text set to the left), its text (none in a
  // tile) and its page dots ([count, the lit one]); each theme: the page's colour and each
  // object's [fill, ink, lit dot, dot].
  const kinds = JSON.parse(objects).map(([, role, left, text, dots]) => [`${role}${left ? ' left' : ''}`, text, dots]);
  const paints = colours.map((c) => JSON.parse(c));
  process.stdout.write(JSON.stringify({ v: 1, o: kinds, colours: paints, cases }));
}

main().catch((e) => fail(String(e && e.stack || e)));
