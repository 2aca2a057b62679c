// Headless Chromium driven through the DevTools protocol: start it, open a page as a phone,
// touch it, read its console and take its picture.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const depsFolder = process.env.BEAR_WEB_DEPS || path.join(path.dirname(new URL(import.meta.url).pathname), '../../build-web-deps');
const WebSocket = require(path.join(depsFolder, 'node_modules/ws'));

export function findChromium() {
  if (process.env.BEAR_CHROMIUM) return process.env.BEAR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set BEAR_CHROMIUM)');
}

export class Browser {
  static async launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bear-chromium-'));
    const flags = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
      '--no-first-run', '--no-default-browser-check', '--disable-features=Translate,MediaRouter',
      '--autoplay-policy=user-gesture-required', '--disable-renderer-backgrounding',
      '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
      `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
    ];
    // The sandbox refuses to start as root; the players' browsers keep theirs.
    if (process.getuid?.() === 0) flags.unshift('--no-sandbox');
    const child = spawn(findChromium(), flags, { stdio: ['ignore', 'ignore', 'pipe'] });
    const endpoint = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + text)), 30000);
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const match = text.match(/DevTools listening on (ws:\/\/\S+)/);
        if (match) { clearTimeout(timer); resolve(match[1]); }
      });
      child.on('exit', (code) => reject(new Error(`chromium exited with ${code}:\n${text}`)));
    });
    const browser = new Browser(child, profile, endpoint);
    await browser.connect();
    return browser;
  }

  constructor(child, profile, endpoint) {
    Object.assign(this, { child, profile, endpoint, nextId: 1, pending: new Map(), listeners: [] });
  }

  connect() {
    this.socket = new WebSocket(this.endpoint, { perMessageDeflate: false, maxPayload: 256 * 1024 * 1024 });
    this.socket.on('message', (data) => {
      const message = JSON.parse(data);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    });
    return new Promise((resolve, reject) => { this.socket.once('open', resolve); this.socket.once('error', reject); });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  // A new tab, sized and touched as a phone: `width` x `height` CSS pixels at `ratio`.
  async newPage({ width = 390, height = 844, ratio = 3 } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  async close() {
    try { await this.send('Browser.close'); } catch { /* already gone */ }
    await new Promise((resolve) => { if (this.child.exitCode !== null) resolve(); else this.child.once('exit', resolve); });
    this.socket?.terminate();
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    Object.assign(this, { browser, sessionId, targetId, console: [] });
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled')
        this.console.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      if (message.method === 'Runtime.exceptionThrown')
        this.console.push('exception: ' + (message.params.exceptionDetails.exception?.description || message.params.exceptionDetails.text));
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async goto(url) {
    this.console.length = 0;
    await this.send('Page.navigate', { url });
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error('page: ' + result.exceptionDetails.text + ' ' + (result.exceptionDetails.exception?.description || ''));
    return result.result.value;
  }

  // Waits until a console line matches; returns it.
  async waitForLine(pattern, timeoutMs = 60000) {
    const started = Date.now();
    for (;;) {
      const line = this.console.find((l) => pattern.test(l));
      if (line) return line;
      if (Date.now() - started > timeoutMs)
        throw new Error(`no console line matched ${pattern} in ${timeoutMs} ms; the page said:\n` + this.console.slice(-40).join('\n'));
      await sleep(50);
    }
  }

  async waitFor(expression, timeoutMs = 60000) {
    const started = Date.now();
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() - started > timeoutMs) throw new Error(`${expression} did not hold within ${timeoutMs} ms`);
      await sleep(50);
    }
  }

  // One finger (or more): points in CSS pixels from the page's top left.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [{ x, y }]);
    await sleep(80);
    await this.touch('touchEnd', []);
  }

  // A finger pressed at `from`, moved to `to` in steps, held there a moment and lifted.
  async drag(from, to, steps = 12, stepMs = 30) {
    await this.touch('touchStart', [from]);
    await sleep(150);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
      await sleep(stepMs);
    }
    await sleep(150);
    await this.touch('touchEnd', []);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
