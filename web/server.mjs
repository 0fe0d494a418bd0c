// The page's server: node web/server.mjs SITE_DIR [PORT], on 127.0.0.1 only.
// Every answer carries the headers that make a page cross-origin isolated
// (so that the engine's module can share its input queue with the worker),
// except under /plain/, which serves the same files without them: the page as
// a host without those headers would serve it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const [siteArg, portArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node web/server.mjs SITE_DIR [PORT]');
  process.exit(2);
}
const site = path.resolve(siteArg);
const port = Number(portArg || process.env.PORT || 8080);

const types = {
  '.html': 'text/html; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

const server = http.createServer((request, response) => {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  const plain = pathname === '/plain' || pathname.startsWith('/plain/');
  if (plain) pathname = pathname.slice('/plain'.length) || '/';
  const headers = { 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff' };
  if (!plain) {
    headers['Cross-Origin-Opener-Policy'] = 'same-origin';
    headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    headers['Cross-Origin-Resource-Policy'] = 'same-origin';
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
    return;
  }
  let file = path.join(site, path.normalize(pathname));
  if (!file.startsWith(site)) {
    response.writeHead(403, headers).end();
    return;
  }
  if (pathname.endsWith('/')) file = path.join(file, 'index.html');
  fs.stat(file, (error, stat) => {
    if (error || !stat.isFile()) {
      response.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    headers['Content-Type'] = types[path.extname(file)] || 'application/octet-stream';
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(file).pipe(response);
  });
});

server.listen(port, '127.0.0.1', () => {
  console.log(`talvex page: http://127.0.0.1:${server.address().port}/ (cross-origin isolated; /plain/ without the headers)`);
});
