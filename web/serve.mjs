// A static server for the browser build: sends the copy that `make web` compressed ahead
// (name.br, name.gz) that the browser accepts, brotli first, with the file's own type, and tells
// caches what they may keep. Files asked for with the build's version (?v=...) never change
// under that address and are kept for a year; the rest (the page, the service worker, the
// manifest) are checked again on every visit. Only files inside the folder are served.
//
//   node serve.mjs [DIR] [--host HOST] [--port PORT]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { join, normalize, extname, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Encodings an Accept-Encoding header allows, by name; a quality of 0 refuses one.
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The file to send for a request of `file`: its brotli or gzip copy when accepted and present.
async function pickVariant(file, acceptEncoding) {
  const accepted = acceptedEncodings(acceptEncoding);
  const any = accepted.has('*');
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!accepted.has(encoding) && !any) continue;
    try {
      const info = await stat(file + suffix);
      if (info.isFile()) return { path: file + suffix, encoding, info };
    } catch {
      // no such copy: the next one, or the file itself
    }
  }
  return { path: file, encoding: null, info: await stat(file) };
}

// Starts the server on `host`:`port` (0: any free port); resolves to { url, server, sent, close },
// where `sent` lists each answer with a body: { url, encoding, bytes } (bytes as sent).
export async function serveBuild(dir, { host = '127.0.0.1', port = 0 } = {}) {
  const root = resolve(dir);
  const sent = [];
  const server = createServer(async (req, res) => {
    let url;
    try {
      url = new URL(req.url, 'http://x');
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(url.pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + sep) || file.endsWith('.br') || file.endsWith('.gz')) {
      res.writeHead(404).end();
      return;
    }
    let variant;
    try {
      variant = await pickVariant(file, req.headers['accept-encoding']);
      if (!variant.info.isFile()) throw new Error('not a file');
    } catch {
      res.writeHead(404).end();
      return;
    }
    const etag = `"${variant.info.size.toString(36)}-${Math.floor(variant.info.mtimeMs).toString(36)}` +
      `${variant.encoding ? '-' + variant.encoding : ''}"`;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
      ETag: etag,
    };
    if (variant.encoding) headers['Content-Encoding'] = variant.encoding;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    try {
      const body = await readFile(variant.path);
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      if (req.method === 'GET') sent.push({ url: req.url, encoding: variant.encoding, bytes: body.length });
    } catch {
      res.writeHead(500).end();
    }
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, ok);
  });
  const address = server.address();
  const shownHost = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  return {
    url: `http://${shownHost}:${address.port}/`,
    server,
    sent,
    // Ends open connections too, so the page sees the network gone at once.
    close: () => new Promise((ok) => {
      server.close(() => ok());
      server.closeAllConnections();
    }),
  };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    if (i < 0) return fallback;
    const value = args[i + 1];
    args.splice(i, 2);
    return value;
  };
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  const dir = args[0] || new URL('../build/web', import.meta.url).pathname;
  const { url } = await serveBuild(dir, { host, port });
  console.log(`serving ${resolve(dir)} at ${url}`);
}
