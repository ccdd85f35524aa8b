// What the page's modules (site/*.js) know of the scripts beside them, for the type check
// (tests/web/tsconfig.json): the game's module script (kestrum.js, written by Emscripten) and the
// compilation index.html starts. Not part of the site.

declare function createKestrum(options: Record<string, unknown>): Promise<any>;

interface Window {
  kestrumWasm?: Promise<WebAssembly.Module> | false;
  kestrumPage: Record<string, unknown>;
  // The keys pressed before the game listens, and the listener that keeps them (index.html).
  kestrumEarlyKeys?: string[];
  kestrumEarlyKey?: (event: KeyboardEvent) => void;
}
