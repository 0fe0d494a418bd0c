// The browser module and the page in Debian's Chromium, headless, driven by
// puppeteer-core: the module imported from /talvex.mjs on the served origin
// (with and without cross-origin isolation), and a game played on the page
// by clicks on the board.
//   TALVEX_SITE         the assembled page (build-wasm/site)
//   TALVEX_NATIVE       the native engine, for the expected answers
//   TALVEX_SCREENSHOTS  where the screenshots go
//   CHROMIUM            the browser (default /usr/bin/chromium)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { run } from './session.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.TALVEX_SITE;
const native = process.env.TALVEX_NATIVE;
const shots = process.env.TALVEX_SCREENSHOTS;
assert.ok(site && native && shots, 'TALVEX_SITE, TALVEX_NATIVE and TALVEX_SCREENSHOTS must be set');

const ANSWER_BOUND_MS = 200;
const KIWIPETE = 'position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1';

let server;
let origin;
let browser;
let profile;

// web/server.mjs on a free port; its origin once it listens.
async function startServer(dir) {
  const child = spawn(process.execPath, [path.join(here, '..', 'server.mjs'), dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    child.stdout.setEncoding('utf8');
    child.stdout.once('data', (text) => {
      const found = text.match(/http:\/\/127\.0\.0\.1:\d+/);
      if (found) resolve(found[0]);
      else reject(new Error(`server said: ${text}`));
    });
    child.once('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
  return { server: child, origin: url };
}

before(async () => {
  ({ server, origin } = await startServer(site));
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-chromium-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--user-data-dir=${profile}`],
  });
  fs.mkdirSync(shots, { recursive: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// A fresh page that records its errors.
async function openPage(url) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => page.problems.push(`request failed: ${request.url()}`));
  const response = await page.goto(url, { waitUntil: 'load' });
  return { page, response };
}

// In the page: an engine from /talvex.mjs and helpers to await its lines.
async function startEngine(page) {
  await page.evaluate(async () => {
    const { Talvex } = await import('/talvex.mjs');
    const engine = new Talvex();
    const lines = [];
    const waiting = [];
    engine.onmessage = (event) => {
      lines.push({ line: event.data, at: performance.now() });
      for (const w of waiting.splice(0)) w();
    };
    engine.onexit = (code) => (window.exitCode = code);
    // The first line starting with `prefix` from line `from` on.
    const next = async (prefix, from = 0, timeout = 20000) => {
      const end = performance.now() + timeout;
      for (;;) {
        const found = lines.slice(from).find((l) => l.line.startsWith(prefix));
        if (found) return found;
        if (performance.now() > end) throw new Error(`no "${prefix}" from line ${from}`);
        await new Promise((resolve) => {
          waiting.push(resolve);
          setTimeout(resolve, 50);
        });
      }
    };
    window.t = { engine, lines, next };
  });
}

async function nativeBestmove(input) {
  const { out } = await run(native, [], input, { until: 'bestmove' });
  return out.split('\n').find((l) => l.startsWith('bestmove'));
}

test('module on an isolated origin: headers, UCI session, answers during a search', async () => {
  const { page, response } = await openPage(`${origin}/licenses.html`);
  const headers = response.headers();
  assert.equal(headers['cross-origin-opener-policy'], 'same-origin');
  assert.equal(headers['cross-origin-embedder-policy'], 'require-corp');
  assert.equal(await page.evaluate(() => self.crossOriginIsolated), true);
  const moduleResponse = await page.evaluate(async () => {
    const r = await fetch('/talvex.mjs');
    return { status: r.status, type: r.headers.get('content-type') };
  });
  assert.deepEqual(moduleResponse, { status: 200, type: 'text/javascript; charset=utf-8' });

  await startEngine(page);
  assert.equal(await page.evaluate(() => t.engine.shared), true);
  const expected = await nativeBestmove(`uci\nisready\n${KIWIPETE}\ngo depth 5\n`);
  const session = await page.evaluate(async (position) => {
    t.engine.postMessage('uci');
    await t.next('uciok');
    t.engine.postMessage('isready');
    await t.next('readyok');
    t.engine.postMessage(position);
    t.engine.postMessage('go depth 5');
    const best = (await t.next('bestmove')).line;
    return { best, head: t.lines.slice(0, 4).map((l) => l.line) };
  }, KIWIPETE);
  assert.equal(session.best, expected);
  assert.deepEqual(session.head, ['id name Talvex_j2_6_Beta_26_12_2009', 'id author Quillon88',
                                  'option name Hash type spin default 1 min 1 max 1024', 'uciok ']);

  const times = [];
  for (let i = 0; i < 3; i++) {
    times.push(await page.evaluate(async () => {
      const from = t.lines.length;
      t.engine.postMessage('go infinite');
      await t.next('info', from);
      await new Promise((resolve) => setTimeout(resolve, 300));
      let sent = performance.now();
      t.engine.postMessage('isready');
      const isready = (await t.next('readyok', from)).at - sent;
      await new Promise((resolve) => setTimeout(resolve, 100));
      const stillSearching = !t.lines.slice(from).some((l) => l.line.startsWith('bestmove'));
      sent = performance.now();
      t.engine.postMessage('stop');
      const stop = (await t.next('bestmove', from)).at - sent;
      return { isready, stop, stillSearching };
    }));
  }
  console.log(`Chromium, isolated: isready ${times.map((x) => x.isready.toFixed(1)).join(' ')} ms; ` +
              `stop ${times.map((x) => x.stop.toFixed(1)).join(' ')} ms`);
  for (const x of times) {
    assert.ok(x.stillSearching, 'the search ended without a stop');
    assert.ok(x.isready < ANSWER_BOUND_MS, `isready answered after ${x.isready} ms`);
    assert.ok(x.stop < ANSWER_BOUND_MS, `stop answered after ${x.stop} ms`);
  }

  // quit ends the engine with exit code 1, as the native engine does.
  await page.evaluate(() => t.engine.postMessage('quit'));
  await page.waitForFunction(() => window.exitCode !== undefined);
  assert.equal(await page.evaluate(() => window.exitCode), 1);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('module: hostile input gives the native answers', async () => {
  const long = 'x'.repeat(70000);
  const input = [
    'uci', 'position fen', 'position fen 9/9/9 w - - 0 1', 'position fen kkkkkkkk/KKKKKKKK/8/8/8/8/8/8 b KQkq e3 0 1',
    'go depth 2', 'position startpos moves e2e5', 'position startpos moves e2e4 e7e5 e1g1 zzzz', 'go depth 3',
    '\u00ff\u0001 junk', 'setoption name Hash value 99999', 'isready', long, 'isready',
  ];
  // Nor does the native engine see an end of input, which would stop a search.
  const nat = await run(native, [], input.join('\n') + '\n', { keepInput: true });
  const expected = nat.out.split('\n').slice(0, -1).map((l) => l.replace(/ nps \d+/, ' nps -'));
  const { page } = await openPage(`${origin}/licenses.html`);
  await startEngine(page);
  const got = await page.evaluate(async (lines) => {
    for (const line of lines) t.engine.postMessage(line);
    // The over-long line ends the engine, as the native one ends (exit code 0).
    const end = performance.now() + 30000;
    while (window.exitCode === undefined && performance.now() < end) await new Promise((r) => setTimeout(r, 50));
    return { lines: t.lines.map((l) => l.line), exitCode: window.exitCode };
  }, input);
  assert.deepEqual(got.lines.map((l) => l.replace(/ nps \d+/, ' nps -')), expected);
  assert.equal(got.exitCode, nat.code);
  await page.close();
});

test('module: terminate() and a reload during a search leave no worker running', async () => {
  const { page } = await openPage(`${origin}/licenses.html`);
  await startEngine(page);
  await page.evaluate(async () => {
    t.engine.postMessage('uci');
    t.engine.postMessage('go infinite');
    await t.next('info');
  });
  assert.equal(page.workers().length, 1);
  await page.evaluate(() => t.engine.terminate());
  await page.waitForFunction(() => true);
  for (let i = 0; i < 50 && page.workers().length > 0; i++) await new Promise((r) => setTimeout(r, 20));
  assert.equal(page.workers().length, 0);

  await startEngine(page);
  await page.evaluate(async () => {
    t.engine.postMessage('go infinite');
    await t.next('info');
  });
  await page.reload({ waitUntil: 'load' });
  for (let i = 0; i < 50 && page.workers().length > 0; i++) await new Promise((r) => setTimeout(r, 20));
  assert.equal(page.workers().length, 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('module without cross-origin isolation: bounded searches work, lines wait for them', async () => {
  const { page, response } = await openPage(`${origin}/plain/licenses.html`);
  assert.equal(response.headers()['cross-origin-embedder-policy'], undefined);
  assert.equal(await page.evaluate(() => self.crossOriginIsolated), false);
  await startEngine(page);
  const expected = await nativeBestmove(`uci\nisready\n${KIWIPETE}\ngo depth 5\n`);
  const got = await page.evaluate(async (position) => {
    t.engine.postMessage('uci');
    t.engine.postMessage('isready');
    t.engine.postMessage(position);
    t.engine.postMessage('go depth 5');
    // Sent during the search: read once it has ended.
    t.engine.postMessage('isready');
    const best = await t.next('bestmove');
    const ready = await t.next('readyok', t.lines.indexOf(best));
    return { shared: t.engine.shared, best: best.line, readyAfter: ready.at >= best.at };
  }, KIWIPETE);
  assert.deepEqual(got, { shared: false, best: expected, readyAfter: true });
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The page's board: clicks at the centres of squares.
async function clickSquare(page, square) {
  const box = await (await page.$(`#board rect[data-square="${square}"]`)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

async function dragSquare(page, from, to) {
  const a = await (await page.$(`#board rect[data-square="${from}"]`)).boundingBox();
  const b = await (await page.$(`#board rect[data-square="${to}"]`)).boundingBox();
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
  await page.mouse.down();
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 8 });
  await page.mouse.up();
}

const plies = (page) => page.evaluate(() => talvexPage.game.history().length);
const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);

async function waitForYourMove(page) {
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Your move'), {
    timeout: 30000,
  });
}

// Plays `move` (from-to squares) by two clicks or a drag, and waits for the answer.
async function playMove(page, move, drag) {
  const before = await plies(page);
  const from = move.slice(0, 2);
  const to = move.slice(2, 4);
  if (drag) {
    await dragSquare(page, from, to);
  } else {
    await clickSquare(page, from);
    await new Promise((resolve) => setTimeout(resolve, 150));
    await clickSquare(page, to);
  }
  await page.waitForFunction((n) => talvexPage.game.history().length >= n + 1, { timeout: 5000 }, before);
  // Talvex answers within its time per move, with a legal move (the page plays it through chess.js).
  await page.waitForFunction((n) => talvexPage.game.history().length >= n + 2 || talvexPage.game.isGameOver(),
                             { timeout: 30000 }, before);
  await waitForYourMove(page);
}

test('page: a game played on the board, take back, analysis and stop', async () => {
  const { page } = await openPage(`${origin}/`);
  await page.setViewport({ width: 1100, height: 800 });
  await waitForYourMove(page);
  await page.select('#movetime', '200');
  const lines = [];
  await page.exposeFunction('recordLine', (line) => lines.push(line));
  await page.evaluate(() => window.addEventListener('talvex-line', (e) => recordLine(e.detail)));

  // A plain opening: each of these is legal whatever Talvex answers, or skipped for the first legal move.
  const wanted = ['e2e4', 'g1f3', 'f1c4', 'd2d3', 'b1c3', 'c1g5'];
  const moves = [];
  for (const want of wanted) {
    const move = await page.evaluate((w) => {
      const legal = talvexPage.game.moves({ verbose: true }).filter((m) => !m.promotion);
      const found = legal.find((m) => m.from + m.to === w) || legal[0];
      return found.from + found.to;
    }, want);
    await playMove(page, move, moves.length % 2 === 1);
    moves.push(move);
    if (await page.evaluate(() => talvexPage.game.isGameOver())) break;
  }
  assert.ok(moves.length >= 4);
  assert.equal(await plies(page), moves.length * 2);
  // Every engine move was the engine's own bestmove, in order.
  const history = await page.evaluate(() => talvexPage.game.history({ verbose: true }).map((m) => m.lan));
  const best = lines.filter((l) => l.startsWith('bestmove')).map((l) => l.split(' ')[1]);
  assert.deepEqual(history.filter((_, i) => i % 2 === 1), best);
  assert.notEqual(await text(page, 'think-depth'), '–');
  assert.match(await text(page, 'think-pv'), /\d+\.(\.\.|…)? /);
  const pgn = await page.$eval('#pgn', (e) => e.value);
  assert.match(pgn, /\[White "You"\]/);
  assert.match(pgn, /1\. e4 /);
  await page.screenshot({ path: path.join(shots, 'game.png') });

  // Take back: the last two plies go.
  const before = await plies(page);
  await page.click('#take-back');
  assert.equal(await plies(page), before - 2);
  await waitForYourMove(page);

  // Analysis until stopped: the thinking display fills, "stop" ends it at once.
  const from = lines.length;
  await page.click('#analyse');
  await page.waitForFunction(() => document.getElementById('think-depth').textContent !== '–');
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.screenshot({ path: path.join(shots, 'analysis.png') });
  assert.ok(!lines.slice(from).some((l) => l.startsWith('bestmove')));
  const stopped = await page.evaluate(async () => {
    const sent = performance.now();
    const answered = new Promise((resolve) => window.addEventListener('talvex-line', (e) => {
      if (e.detail.startsWith('bestmove')) resolve(performance.now());
    }));
    document.getElementById('stop').click();
    return (await answered) - sent;
  });
  console.log(`Chromium page: stop during analysis answered in ${stopped.toFixed(1)} ms`);
  assert.ok(stopped < ANSWER_BOUND_MS);
  await page.waitForFunction(() => document.getElementById('think-best').textContent.startsWith('Best:'));
  await waitForYourMove(page);
  assert.equal(await plies(page), before - 2);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('page: playing Black, Talvex opens; the side change starts a new game', async () => {
  const { page } = await openPage(`${origin}/`);
  await page.setViewport({ width: 1100, height: 800 });
  await waitForYourMove(page);
  await page.select('#movetime', '200');
  await page.select('#side', 'b');
  await page.waitForFunction(() => talvexPage.game.history().length === 1, { timeout: 30000 });
  await waitForYourMove(page);
  const move = await page.evaluate(() => {
    const m = talvexPage.game.moves({ verbose: true })[0];
    return m.from + m.to;
  });
  await playMove(page, move, true);
  assert.equal(await plies(page), 3);
  assert.match(await page.$eval('#pgn', (e) => e.value), /\[Black "You"\]/);
  await page.screenshot({ path: path.join(shots, 'black.png') });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('page: without isolation it says what is lost; without WebAssembly or its engine it says so', async () => {
  const { page } = await openPage(`${origin}/plain/`);
  await waitForYourMove(page);
  assert.equal(await page.$eval('#isolation', (e) => e.hidden), false);
  assert.equal(await page.$eval('#analyse', (e) => e.disabled), true);
  assert.deepEqual(page.problems, []);
  await page.close();

  // The engine's .wasm is not there: a message, not a board that never moves.
  const broken = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-site-'));
  fs.cpSync(site, broken, { recursive: true });
  fs.rmSync(path.join(broken, 'talvex-engine.wasm'));
  const other = await startServer(broken);
  try {
    const { page: cut } = await openPage(`${other.origin}/`);
    await cut.waitForFunction(() => !document.getElementById('unsupported').hidden, { timeout: 10000 });
    assert.match(await text(cut, 'unsupported'), /The engine failed: the engine could not start/);
    await cut.close();
  } finally {
    other.server.kill();
    fs.rmSync(broken, { recursive: true, force: true });
  }

  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => {
    delete globalThis.WebAssembly;
  });
  await bare.goto(`${origin}/`, { waitUntil: 'load' });
  await bare.waitForFunction(() => !document.getElementById('unsupported').hidden);
  assert.match(await text(bare, 'unsupported'), /lacks WebAssembly/);
  await bare.screenshot({ path: path.join(shots, 'no-webassembly.png') });
  await bare.close();
});
