// Serves the browser build's folder with the headers its threads need (cross-origin
// isolation) and prints the page's address. Usage: web_serve.mjs FOLDER [--port N] [--lan]
import http from 'node:http';
import https from 'node:https';
import { spawnSync } from 'node:child_process';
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

// A phone's browser gives a page its threads only in a secure context, which a plain http
// address on the network is not: on the network the page is served over https, with a
// certificate of this machine's own made once (the phone asks to trust it the first time).
function lanCertificate(addresses) {
  const dir = path.join(folder, '..', 'lan-certificate');
  const key = path.join(dir, 'key.pem'), cert = path.join(dir, 'cert.pem');
  const names = addresses.map((a) => `IP:${a}`).concat('IP:127.0.0.1', 'DNS:localhost').join(',');
  const namesFile = path.join(dir, 'names');
  if (!fs.existsSync(cert) || !fs.existsSync(namesFile) || fs.readFileSync(namesFile, 'utf8') !== names) {
    fs.mkdirSync(dir, { recursive: true });
    const made = spawnSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '365',
      '-keyout', key, '-out', cert, '-subj', '/CN=Bear Rescue on this machine', '-addext', `subjectAltName=${names}`],
      { stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8' });
    if (made.status !== 0) { console.error(`web_serve: cannot make a certificate with openssl: ${made.stderr}`); process.exit(1); }
    fs.writeFileSync(namesFile, names);
  }
  return { key: fs.readFileSync(key), cert: fs.readFileSync(cert) };
}

const lanAddresses = Object.values(os.networkInterfaces()).flat()
  .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);

function answer(request, response) {
  let relative;
  try {
    relative = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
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
}

const server = lan ? https.createServer(lanCertificate(lanAddresses), answer) : http.createServer(answer);

const host = lan ? '0.0.0.0' : '127.0.0.1';
server.on('error', (error) => { console.error(`web_serve: cannot serve on ${host}:${port}: ${error.message}`); process.exit(1); });
server.listen(port, host, () => {
  const bound = server.address().port;
  const scheme = lan ? 'https' : 'http';
  console.log(`Bear Rescue is served at ${scheme}://127.0.0.1:${bound}/`);
  if (!lan) return;
  console.log('On the local network too, for a phone on the same network: '
    + (lanAddresses.map((a) => `https://${a}:${bound}/`).join(' ') || 'no network address found'));
  console.log('The certificate is this machine\'s own: the phone\'s browser asks once whether to trust it.');
});
