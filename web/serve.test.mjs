// The build's server on a small folder of its own: the copy sent by Accept-Encoding, the headers
// a browser and its cache go by, and nothing sent from outside the folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, writeFile, rm } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { serveBuild, acceptedEncodings } from './serve.mjs';

let dir, server;
const program = Buffer.from('\0asm program bytes '.repeat(50));
before(async () => {
  dir = await mkdtemp(join(tmpdir(), 'lodestar-serve-'));
  await mkdir(join(dir, 'site'));
  const site = join(dir, 'site');
  await writeFile(join(site, 'index.html'), '<!doctype html><title>t</title>');
  await writeFile(join(site, 'lodestar.wasm'), program);
  await writeFile(join(site, 'lodestar.wasm.br'), brotliCompressSync(program));
  await writeFile(join(site, 'lodestar.wasm.gz'), gzipSync(program));
  await writeFile(join(site, 'plain.data'), 'no compressed copy');
  await writeFile(join(dir, 'secret.txt'), 'outside the folder');
  server = await serveBuild(site);
});
after(async () => {
  await server?.close();
  await rm(dir, { recursive: true, force: true });
});

// A raw request (no client-side decoding, the path sent as written).
function get(path, headers = {}, method = 'GET') {
  const { port } = new URL(server.url);
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers }, (res) => {
      const parts = [];
      res.on('data', (p) => parts.push(p));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('the compressed copy the browser accepts is sent, brotli first, with the file type', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'br;q=0, gzip', encoding: 'gzip' },
    { accept: 'gzip;q=1.0', encoding: 'gzip' },
    { accept: '*', encoding: 'br' },
    { accept: 'identity', encoding: undefined },
    { accept: undefined, encoding: undefined },
  ];
  for (const c of cases) {
    const res = await get('/lodestar.wasm', c.accept ? { 'Accept-Encoding': c.accept } : {});
    assert.equal(res.status, 200, c.accept);
    assert.equal(res.headers['content-encoding'], c.encoding, c.accept);
    assert.equal(res.headers['content-type'], 'application/wasm', c.accept);
    assert.equal(res.headers.vary, 'Accept-Encoding', c.accept);
    assert.equal(Number(res.headers['content-length']), res.body.length, c.accept);
    const expected = c.encoding === 'br' ? brotliCompressSync(program) : c.encoding === 'gzip' ? gzipSync(program) : program;
    assert.ok(res.body.equals(expected), `${c.accept}: the matching copy`);
  }
  const plain = await get('/plain.data', { 'Accept-Encoding': 'br, gzip' });
  assert.equal(plain.headers['content-encoding'], undefined, 'a file without copies goes as it is');
  assert.equal(plain.body.toString(), 'no compressed copy');
});

test('versioned files are kept for good, the rest is checked on each visit and answered 304 when unchanged', async () => {
  assert.match((await get('/lodestar.wasm?v=abc')).headers['cache-control'], /max-age=31536000, immutable/);
  const page = await get('/', { 'Accept-Encoding': 'br' });
  assert.equal(page.headers['cache-control'], 'no-cache');
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
  const again = await get('/', { 'If-None-Match': page.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const head = await get('/lodestar.wasm', { 'Accept-Encoding': 'br' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal((await get('/lodestar.wasm', {}, 'POST')).status, 405);
});

test('nothing outside the folder, and no compressed copy by its own name, is sent', async () => {
  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/lodestar.wasm.br', '/missing.js', '/%zz'])
    assert.ok([400, 404].includes((await get(path)).status), path);
});

test('Accept-Encoding is read with its qualities', () => {
  assert.deepEqual([...acceptedEncodings('gzip, br;q=0.5, deflate;q=0')], ['gzip', 'br']);
  assert.deepEqual([...acceptedEncodings('')], []);
  assert.deepEqual([...acceptedEncodings(' BR ; q=0 ')], []);
});
