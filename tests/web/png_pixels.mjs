// Reads a PNG screenshot (8-bit RGB or RGBA, not interlaced) into RGBA pixels, and finds the
// regions of the picture whose colour passes a test.
import zlib from 'node:zlib';

export function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) throw new Error('unsupported PNG');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  const previous = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let p = row[i];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = p & 255;
    }
    for (let x = 0; x < width; ++x) {
      out[(y * width + x) * 4] = line[x * channels];
      out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    line.copy(previous);
  }
  return { width, height, pixels: out, at: (x, y) => out.subarray((y * width + x) * 4, (y * width + x) * 4 + 4) };
}

// Connected regions (4-neighbour) of pixels for which `wanted(r, g, b)` holds, biggest first,
// each with its bounding box, centre and pixel count. `step` samples every step-th pixel.
export function regions(image, wanted, step = 2) {
  const w = Math.ceil(image.width / step), h = Math.ceil(image.height / step);
  const mark = new Int32Array(w * h).fill(-1);
  const found = [];
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      if (mark[y * w + x] !== -1) continue;
      const [r, g, b] = image.at(x * step, y * step);
      if (!wanted(r, g, b)) { mark[y * w + x] = -2; continue; }
      const region = { left: x, right: x, top: y, bottom: y, count: 0 };
      const stack = [y * w + x];
      mark[y * w + x] = found.length;
      while (stack.length) {
        const i = stack.pop(), px = i % w, py = (i - px) / w;
        region.count++;
        region.left = Math.min(region.left, px); region.right = Math.max(region.right, px);
        region.top = Math.min(region.top, py); region.bottom = Math.max(region.bottom, py);
        for (const [nx, ny] of [[px + 1, py], [px - 1, py], [px, py + 1], [px, py - 1]]) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || mark[ny * w + nx] !== -1) continue;
          const [nr, ng, nb] = image.at(nx * step, ny * step);
          if (wanted(nr, ng, nb)) { mark[ny * w + nx] = found.length; stack.push(ny * w + nx); }
          else mark[ny * w + nx] = -2;
        }
      }
      found.push(region);
    }
  return found.map((r) => ({
    left: r.left * step, right: r.right * step, top: r.top * step, bottom: r.bottom * step, count: r.count * step * step,
    width: (r.right - r.left + 1) * step, height: (r.bottom - r.top + 1) * step,
    x: (r.left + r.right + 1) * step / 2, y: (r.top + r.bottom + 1) * step / 2,
  })).sort((a, b) => b.count - a.count);
}
