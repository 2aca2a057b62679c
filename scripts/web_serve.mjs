// Serves the browser build's folder with the headers its threads need (cross-origin
// isolation) and prints the page's address. Usage: web_serve.mjs FOLDER [--port N] [--lan]
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const args = process.argv.slice(2);
const folder = path.resolve(args[0] || '.');
let port = 8080;
let lan = false;
for (let i = 1; i < args.length; ++i) {
  if (args[i] === '--port' && /^\d+$/.test(args[i + 1] || '') && Number(args[i + 1]) < 65536) port = Number(args[++i]);
  else if (args[i] === '--lan') lan = true;
  else { console.error(`web_serve: unknown or incomplete option ${args[i]}`); process.exit(2); }
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.json': 'application/json',
};

const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://page');
  let relative = decodeURIComponent(url.pathname);
  if (relative.endsWith('/')) relative += 'index.html';
  const file = path.join(folder, path.normalize(relative));
  // Nothing outside the build's folder is served, whatever the address says.
  if (!file.startsWith(folder + path.sep) || request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(request.method === 'GET' ? 404 : 405).end();
    return;
  }
  fs.stat(file, (error, stat) => {
    if (error || !stat.isFile()) { response.writeHead(404).end(); return; }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(file).pipe(response);
  });
});

const host = lan ? '0.0.0.0' : '127.0.0.1';
server.on('error', (error) => { console.error(`web_serve: cannot serve on ${host}:${port}: ${error.message}`); process.exit(1); });
server.listen(port, host, () => {
  const bound = server.address().port;
  console.log(`Bear Rescue is served at http://127.0.0.1:${bound}/`);
  if (!lan) return;
  const addresses = Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => `http://${a.address}:${bound}/`);
  console.log(`On the local network (a phone on the same network can open it): ${addresses.join(' ') || 'no address found'}`);
  console.log('A phone\'s browser isolates a page only over https or on its own address: where it says so, '
    + 'open the page through a secure tunnel or a browser flag that trusts this address.');
});
