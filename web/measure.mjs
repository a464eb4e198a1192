// Size and start of the browser build: the download as the server sends it (brotli, and gzip
// for browsers without brotli), the bytes a fresh load really moves (the page, the game and
// what the service worker keeps), and the time from the start of the page load to the game's
// first frame in headless Chromium, over a few fresh loads on the loopback link and one on an
// emulated phone link of 1.6 Mbit/s. Prints one line per figure and a JSON summary; exits 1
// when the download or the median fast start is over its target (1.6 MB, 2000 ms).
import { readFile, stat } from 'node:fs/promises';
import { join } from 'node:path';
import { servePage, startBrowser, openGame, waitForLine, pageDir } from './driver.mjs';

const loads = Number(process.env.LODESTAR_WEB_LOADS || 5);
const sizeTarget = 1.6e6;
const startTarget = 2000;
const phoneLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

const files = ['index.html', 'lodestar.js', 'lodestar.wasm', 'lodestar.data'];
const sizes = {};
for (const name of files) {
  sizes[name] = {
    raw: (await readFile(join(pageDir, name))).length,
    brotli: (await stat(join(pageDir, `${name}.br`))).size,
    gzip: (await stat(join(pageDir, `${name}.gz`))).size,
  };
  console.log(`size ${name}: ${sizes[name].raw} bytes, brotli ${sizes[name].brotli}, gzip ${sizes[name].gzip}`);
}
const total = (kind) => files.reduce((sum, name) => sum + sizes[name][kind], 0);
console.log(`size download: brotli ${total('brotli')} bytes, gzip ${total('gzip')}, raw ${total('raw')}`);

// One fresh load (a new profile: nothing cached); `link` throttles the page's network.
async function freshLoad(link) {
  const server = await servePage();
  const chromium = await startBrowser();
  try {
    const page = await chromium.browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    if (link) {
      const client = await page.createCDPSession();
      await client.send('Network.enable');
      await client.send('Network.emulateNetworkConditions', link);
    }
    await page.goto(server.url, { waitUntil: 'load', timeout: 120000 });
    const m = await waitForLine(lines, /first frame at (\d+) ms/, 120000);
    // What the service worker stores after the start is part of a first visit's traffic.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((ok) => setTimeout(ok, 1000));
    const wire = server.sent.reduce((sum, r) => sum + r.bytes, 0);
    await page.close();
    return { firstFrameMs: Number(m[1]), wire };
  } finally {
    await chromium.close();
    await server.close();
  }
}

const starts = [];
let wire = 0;
for (let i = 0; i < loads; ++i) {
  const load = await freshLoad(null);
  starts.push(load.firstFrameMs);
  wire = load.wire;
}
starts.sort((a, b) => a - b);
const median = starts[Math.floor(starts.length / 2)];
console.log(`wire fresh load: ${wire} bytes (target under ${sizeTarget})`);
console.log(`start first frame: median ${median} ms, fastest ${starts[0]} ms, slowest ${starts.at(-1)} ms over ${starts.length} loads (target under ${startTarget})`);
const phone = await freshLoad(phoneLink);
console.log(`start first frame on a 1.6 Mbit/s link (150 ms latency): ${phone.firstFrameMs} ms`);
console.log(JSON.stringify({ files: sizes, wireBytes: wire, firstFrameMs: { median, all: starts, phoneLink: phone.firstFrameMs } }));
process.exit(wire < sizeTarget && median < startTarget ? 0 : 1);
