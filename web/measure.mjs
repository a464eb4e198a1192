// Size and start of the browser build: the download as a server sends it (gzip) and the time
// from the start of the page load to the game's first frame in headless Chromium, over a few
// fresh loads. Prints one line per figure and a JSON summary; exits 1 when either is over its
// target (5 MB, 2000 ms for the median load).
import { servePage, startBrowser, openGame, waitForLine, compressedSizes } from './driver.mjs';

const loads = Number(process.env.LODESTAR_WEB_LOADS || 5);
const sizeTarget = 5 * 1000 * 1000;
const startTarget = 2000;

const sizes = await compressedSizes();
const download = sizes['lodestar.wasm'] + sizes['lodestar.js'] + sizes['lodestar.data'] + sizes['index.html'];
for (const [name, bytes] of Object.entries(sizes)) console.log(`size ${name}: ${bytes} bytes compressed`);
console.log(`size download: ${download} bytes compressed (target under ${sizeTarget})`);

const server = await servePage();
const starts = [];
try {
  for (let i = 0; i < loads; ++i) {
    const chromium = await startBrowser(); // a fresh profile each time: nothing cached
    try {
      const { page, lines } = await openGame(chromium.browser, server.url);
      const m = await waitForLine(lines, /first frame at (\d+) ms/, 30000);
      starts.push(Number(m[1]));
      await page.close();
    } finally {
      await chromium.close();
    }
  }
} finally {
  server.close();
}
starts.sort((a, b) => a - b);
const median = starts[Math.floor(starts.length / 2)];
console.log(`start first frame: median ${median} ms, fastest ${starts[0]} ms, slowest ${starts.at(-1)} ms over ${starts.length} loads (target under ${startTarget})`);
console.log(JSON.stringify({ downloadBytes: download, files: sizes, firstFrameMs: { median, all: starts } }));
process.exit(download < sizeTarget && median < startTarget ? 0 : 1);
