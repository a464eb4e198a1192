// Shared by the browser test and the size-and-start measurement: serves build/web on the
// loopback address, starts the system's headless Chromium on a fresh profile, and reads
// screenshots back as pixels.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serveBuild } from './serve.mjs';

export const pageDir = resolve(new URL('../build/web', import.meta.url).pathname);
export const chromiumPath = process.env.LODESTAR_CHROMIUM || '/usr/bin/chromium';

// The build as `make serve-web` serves it: the compressed copies by Accept-Encoding, with its
// caching headers. Resolves to { url, close }.
export async function servePage(dir = pageDir) {
  return serveBuild(dir);
}

// Headless Chromium on a profile of its own, removed again by close().
export async function startBrowser() {
  const profile = await mkdtemp(join(tmpdir(), 'lodestar-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // WebGL on the software renderer: the only one a machine without a GPU has.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root; only then is it turned off.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args,
    userDataDir: profile,
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Opens `url` in a new tab and collects the game's log lines (the page's console).
export async function openGame(browser, url) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  await page.goto(url, { waitUntil: 'load' });
  return { page, lines };
}

// Waits until a log line matches `pattern`; returns the match.
export async function waitForLine(lines, pattern, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    for (const line of lines) {
      const m = line.match(pattern);
      if (m) return m;
    }
    if (Date.now() > until)
      throw new Error(`no log line ${pattern} within ${timeoutMs} ms; the log:\n${lines.join('\n')}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

// Pixels of a PNG (8-bit RGB or RGBA, not interlaced, as Chromium writes them).
export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`PNG form not read here: depth ${depth}, colour ${colour}`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[x - channels] : 0;
      const b = up[x];
      const c = x >= channels ? up[x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[x] = v & 255;
    }
  }
  return {
    width, height,
    at: (x, y) => {
      const i = y * stride + x * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}
