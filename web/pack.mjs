// Finishes the browser build in OUT after the link: stamps the build's version (a hash of the
// game's files) and their sizes into the page and the service worker, writes the app manifest,
// and writes a brotli (.br) and a gzip (.gz) copy of every text and binary file for the server
// to send as they are.
//
//   node pack.mjs SOURCE_DIR OUT_DIR
import { readFile, writeFile, stat } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

const [sourceDir, outDir] = process.argv.slice(2);
if (!sourceDir || !outDir) {
  console.error('usage: node pack.mjs SOURCE_DIR OUT_DIR');
  process.exit(2);
}

const gameFiles = ['lodestar.js', 'lodestar.wasm', 'lodestar.data'];
const icons = ['icon-192.png', 'icon-512.png'];

const hash = createHash('sha256');
const sizes = {};
for (const name of gameFiles) {
  const bytes = await readFile(join(outDir, name));
  hash.update(name).update(bytes);
  sizes[name] = bytes.length;
}
for (const name of icons) hash.update(await readFile(join(outDir, name)));
const build = hash.digest('hex').slice(0, 16);

const fill = (text, values) =>
  text.replace(/%(BUILD|SIZES|FILES)%/g, (_, key) => values[key]);

// What the service worker keeps: the page under its folder's address, and each file under the
// address the page asks for.
const cached = ['./', 'manifest.webmanifest', ...icons, ...gameFiles.map((n) => `${n}?v=${build}`)];
const values = { BUILD: build, SIZES: JSON.stringify(sizes), FILES: JSON.stringify(cached) };
for (const name of ['index.html', 'sw.js', 'manifest.webmanifest'])
  await writeFile(join(outDir, name), fill(await readFile(join(sourceDir, name), 'utf8'), values));

let brotliTotal = 0, gzipTotal = 0;
for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', ...gameFiles]) {
  const path = join(outDir, name);
  const bytes = await readFile(path);
  const br = brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      [constants.BROTLI_PARAM_MODE]: name.endsWith('.wasm') || name.endsWith('.data')
        ? constants.BROTLI_MODE_GENERIC : constants.BROTLI_MODE_TEXT,
    },
  });
  const gz = gzipSync(bytes, { level: 9 });
  await writeFile(path + '.br', br);
  await writeFile(path + '.gz', gz);
  brotliTotal += br.length;
  gzipTotal += gz.length;
  console.log(`pack: ${name}: ${bytes.length} bytes, brotli ${br.length}, gzip ${gz.length}`);
}
let iconBytes = 0;
for (const name of icons) iconBytes += (await stat(join(outDir, name))).size;
console.log(`pack: build ${build}: brotli ${brotliTotal} bytes, gzip ${gzipTotal} bytes, icons ${iconBytes}`);
