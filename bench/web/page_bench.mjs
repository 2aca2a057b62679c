// The browser build's figures beside the native window's, in one run (bench/, not a test):
// - download: each file of the page and its gzip size, the files over 512 KiB named;
// - load: page open to the first drawn frame and to the first tap TAP TO START accepted, on
//   loopback, in headless Chromium at 390 x 844 CSS pixels, ratio 3;
// - frames: median and 95th percentile of the page's frame-to-frame time over 600 frames of
//   the autoplayed rescue at 390 x 844 ratio 3 and at 540 x 960 ratio 1, and the native
//   window's (frame_rate_bench, 540 x 960 under Xvfb) in the same run;
// - saved data: the bytes the page keeps in the browser after a level.
// Usage: node bench/web/page_bench.mjs [--native build/bench/frame_rate_bench]
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { Browser, sleep } from '../../tests/web/browser.mjs';
import { decodePng, regions } from '../../tests/web/png_pixels.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const pageFolder = process.env.BEAR_WEB_BUILD || path.join(root, 'build-web/web');
const nativeAt = process.argv.indexOf('--native');
const nativeBench = nativeAt > 0 ? process.argv[nativeAt + 1] : path.join(root, 'build/bench/frame_rate_bench');

const kib = (n) => (n / 1024).toFixed(1) + ' KiB';
const quantile = (values, q) => { const s = [...values].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(q * s.length))]; };

function sizes() {
  console.log('Download (the page\'s files; gzip -9):');
  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(pageFolder).sort()) {
    const bytes = fs.readFileSync(path.join(pageFolder, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length; packed += gz;
    console.log(`  ${name.padEnd(24)} ${kib(bytes.length).padStart(12)} ${kib(gz).padStart(12)}${bytes.length > 512 * 1024 ? '   over 512 KiB' : ''}`);
  }
  console.log(`  ${'all'.padEnd(24)} ${kib(raw).padStart(12)} ${kib(packed).padStart(12)}`);
}

async function serve() {
  const child = spawn(process.execPath, [path.join(root, 'scripts/web_serve.mjs'), pageFolder, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve) => {
    let text = '';
    child.stdout.on('data', (c) => { text += c; const m = text.match(/served at (http:\S+)/); if (m) resolve(m[1]); });
  });
  return { child, address };
}

async function loadFigures(browser, base) {
  const page = await browser.newPage({ width: 390, height: 844, ratio: 3 });
  // Where TAP TO START sits, from a first visit; the timed visits, of a returning player whose
  // consent the browser keeps, then tap it until it takes.
  const greenButton = async () => {
    const image = decodePng(await page.screenshot());
    const [button] = regions(image, (r, g, b) => g > 150 && r < 90 && b < 120, 3).filter((r) => r.count > 5000);
    if (!button) throw new Error('no green button on the page');
    return { x: button.x / 3, y: button.y / 3 };
  };
  await page.goto(base + '?timeline');
  await page.waitForLine(/state menuIdle/);
  await sleep(2000);
  if (page.console.some((l) => /first time choice/.test(l))) {
    const proceed = await greenButton();
    await page.tap(proceed.x, proceed.y);
    await page.waitForLine(/Consent: analytics allowed, ads allowed/, 10000);
    await sleep(1000);
  }
  const tapAt = await greenButton();

  const figures = [];
  for (let run = 0; run < 3; ++run) {
    const fresh = await browser.newPage({ width: 390, height: 844, ratio: 3 });
    await fresh.send('Network.enable');
    await fresh.send('Network.setCacheDisabled', { cacheDisabled: true });
    const opened = Date.now();
    await fresh.goto(base + '?timeline#' + run);
    await fresh.waitFor("typeof Module !== 'undefined' && Module.bearFirstFrameMs > 0", 30000)
      .catch((e) => { throw new Error(e.message + '\n' + fresh.console.join('\n')); });
    const firstFrame = await fresh.evaluate('Module.bearFirstFrameMs');
    let accepted = null;
    while (accepted === null && Date.now() - opened < 30000) {
      const tappedAt = await fresh.evaluate('performance.now()');
      await fresh.tap(tapAt.x, tapAt.y);
      await sleep(50);
      if (fresh.console.some((l) => /state gamePlay/.test(l))) accepted = tappedAt;
    }
    figures.push({ firstFrame, accepted });
    await fresh.send('Page.close').catch(() => {});
  }
  const med = (key) => quantile(figures.map((f) => f[key]), 0.5);
  console.log(`Load on loopback (390x844, ratio 3; median of ${figures.length}, page open = 0):`);
  console.log(`  first frame drawn          ${med('firstFrame').toFixed(0)} ms`);
  console.log(`  first tap accepted         ${med('accepted').toFixed(0)} ms`);
}

async function frameFigures(browser, base, width, height, ratio) {
  const page = await browser.newPage({ width, height, ratio });
  await page.goto(base + '?autoplay&timeline');
  await page.waitForLine(/boat started/, 60000);
  await page.evaluate('Module.bearFrameWorkMs = [], true');
  const intervals = await page.evaluate(`new Promise((resolve) => {
    const times = []; let last = 0;
    const tick = (t) => { if (last) times.push(t - last); last = t; if (times.length < 600) requestAnimationFrame(tick); else resolve(times); };
    requestAnimationFrame(tick);
  })`);
  const work = await page.evaluate('Module.bearFrameWorkMs');
  console.log(`  browser ${width}x${height} ratio ${ratio} (${width * ratio}x${height * ratio} px):`
    + ` frame to frame median ${quantile(intervals, 0.5).toFixed(2)} ms, p95 ${quantile(intervals, 0.95).toFixed(2)} ms;`
    + ` the frame's own work median ${quantile(work, 0.5).toFixed(2)} ms, p95 ${quantile(work, 0.95).toFixed(2)} ms`);
  await page.send('Page.close').catch(() => {});
}

function nativeFigures() {
  if (!fs.existsSync(nativeBench)) { console.log(`  native: ${nativeBench} not built`); return; }
  // The empty frame and plain triangles run too, as the game row's ratios are to them.
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', nativeBench, '--benchmark_filter=BM_Frame/[0-2]/'], { encoding: 'utf8' });
  const line = (run.stdout + run.stderr).split('\n').find((l) => /^game, into the window\s+\d/.test(l));
  const [median, p95] = line ? line.replace('game, into the window', '').trim().split(/\s+/) : ['?', '?'];
  console.log(`  native window 540x960 (frame_rate_bench: engine frame, drawing, showing, GPU finished): median ${median} ms, p95 ${p95} ms`);
}

async function savedData(browser, base) {
  const page = await browser.newPage();
  await page.goto(base + '?autoplay&levels=1&data-dir=/data&timeline');
  await page.waitForLine(/the run has ended/, 90000);
  await sleep(1500);
  const files = await page.evaluate(`Module.FS.readdir('/data').filter((n) => n[0] !== '.')
    .map((n) => [n, Module.FS.stat('/data/' + n).size])`);
  const total = files.reduce((s, [, n]) => s + n, 0);
  console.log(`Saved data after a level: ${kib(total)} (${files.map(([n, b]) => `${n} ${kib(b)}`).join(', ')})`);
}

sizes();
const { child, address } = await serve();
const browser = await Browser.launch();
try {
  await loadFigures(browser, address);
  console.log('Frame-to-frame time (600 frames of the autoplayed rescue):');
  await frameFigures(browser, address, 390, 844, 3);
  await frameFigures(browser, address, 540, 960, 1);
  nativeFigures();
  await savedData(browser, address);
} finally {
  await browser.close();
  child.kill();
}
