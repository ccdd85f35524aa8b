// What the browser screenshot scripts share: the built site served on a free local port under
// the types a host gives it (the game module as application/wasm, so it compiles as it arrives),
// and Debian's Chromium through the browser test's playwright-core.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require(path.resolve(__dirname, '../../tests/web/node_modules/playwright-core'));

const CHROMIUM = process.env.KESTRUM_CHROMIUM || '/usr/bin/chromium';
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
                '.txt': 'text/plain; charset=utf-8', '.webmanifest': 'application/manifest+json' };

// Serves root; resolves to the listening server (its address().port is the port).
function serve(root) {
  const server = http.createServer((req, res) => {
    let file = path.join(root, decodeURIComponent(new URL(req.url, 'http://host').pathname));
    if (!file.startsWith(root)) { res.writeHead(403); res.end(); return; }
    if (file.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launchChromium() {
  return chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
}

module.exports = { serve, launchChromium };
