// Search speed of the WebAssembly build beside the native one: the bench
// (talvex-bench, the engine's own search over its fixed positions, output
// kept apart) natively, under node, and in a Web Worker of headless Chromium.
// Runs RUNS rounds in turn (default 3); the node counts must be the same each
// time, and the ratios are the medians of the rounds' speed ratios.
//   node web/test/speed.mjs NATIVE_DIR WASM_DIR [DEPTH]
// NATIVE_DIR holds the native talvex-bench, WASM_DIR talvex-bench.js and .wasm.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

import { median } from './session.mjs';

const [nativeDir, wasmDir, depthArg] = process.argv.slice(2);
const depth = String(Number(depthArg || 8));
const runs = Number(process.env.RUNS || 3);

// "bench: positions P depth D nodes N qnodes Q ms T nps X"
function parse(line) {
  const m = line.match(/^bench: .* nodes (\d+) qnodes (\d+) ms \d+ nps (\d+)/m);
  assert.ok(m, `no bench summary in: ${line}`);
  return { counts: `${m[1]} ${m[2]}`, nps: Number(m[3]) };
}

const nativeBench = () => parse(execFileSync(path.join(nativeDir, 'talvex-bench'), [depth], { encoding: 'utf8' }));
// The loader would fetch the .wasm under node 18 and later, which cannot read a path: it reads it instead.
const nodeBench = () =>
  parse(execFileSync(process.execPath, ['--no-experimental-fetch', path.join(wasmDir, 'talvex-bench.js'), depth],
                     { encoding: 'utf8' }));

// A server of the bench's two files, and the worker that runs it.
const files = {
  '/talvex-bench.js': 'text/javascript',
  '/talvex-bench.wasm': 'application/wasm',
  '/bench-worker.js': 'text/javascript',
};
const worker = `
  const decoder = new TextDecoder();
  let text = '';
  var Module = {
    arguments: [${JSON.stringify(depth)}],
    talvexWrite: (fd, bytes) => {
      text += decoder.decode(bytes);
      if (/^bench: .*\\n/m.test(text)) postMessage(text);
    },
  };
  importScripts('/talvex-bench.js');`;
const server = http.createServer((request, response) => {
  const type = files[request.url];
  if (!type) return response.writeHead(404).end();
  const body = request.url === '/bench-worker.js' ? worker : fs.readFileSync(path.join(wasmDir, request.url.slice(1)));
  response.writeHead(200, { 'Content-Type': type }).end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         `--user-data-dir=${profile}`],
});
try {
  const page = await browser.newPage();
  await page.goto(`${origin}/talvex-bench.js`);
  const browserBench = async () =>
    parse(await page.evaluate(() => new Promise((resolve, reject) => {
      const w = new Worker('/bench-worker.js');
      w.onmessage = (e) => {
        w.terminate();
        resolve(e.data);
      };
      w.onerror = (e) => reject(new Error(e.message));
    })));
  const ratios = { node: [], chromium: [] };
  for (let r = 0; r < runs; r++) {
    const nat = nativeBench();
    const web = nodeBench();
    const chromium = await browserBench();
    assert.equal(web.counts, nat.counts, 'node counts differ under node');
    assert.equal(chromium.counts, nat.counts, 'node counts differ in Chromium');
    ratios.node.push(web.nps / nat.nps);
    ratios.chromium.push(chromium.nps / nat.nps);
    console.log(`bench depth ${depth}, nodes and qnodes ${nat.counts}: nps native ${nat.nps}, node ${web.nps}, ` +
                `Chromium ${chromium.nps}`);
  }
  const show = (list) => `${median(list).toFixed(2)} (${Math.min(...list).toFixed(2)} to ${Math.max(...list).toFixed(2)})`;
  console.log(`speed beside native over ${runs} rounds: node ${show(ratios.node)}, Chromium ${show(ratios.chromium)}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
