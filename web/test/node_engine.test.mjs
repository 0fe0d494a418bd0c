// The `talvex` command (the npm package under node) beside the native engine:
// the same bytes and exit codes on whole sessions and on hostile input, the
// same node counts, and answers to "stop", "isready" and "quit" within the
// bound during a search. Also the package's node module (node.mjs).
//   TALVEX_COMMAND  the installed `talvex` command (node_modules/.bin/talvex)
//   TALVEX_NATIVE   the native engine (build/talvex)
//   TALVEX_PACKAGE  the installed package's folder (node_modules/talvex)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { median, run, Session, sleep } from './session.mjs';

const command = process.env.TALVEX_COMMAND;
const native = process.env.TALVEX_NATIVE;
const packageDir = process.env.TALVEX_PACKAGE;
assert.ok(command && native && packageDir, 'TALVEX_COMMAND, TALVEX_NATIVE and TALVEX_PACKAGE must be set');

const ANSWER_BOUND_MS = 100;

const positions = [
  'position startpos',
  'position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1',
  'position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1',
];

// Speed figures are the one thing that may differ between the two.
const withoutSpeed = (text) => text.replace(/ nps \d+/g, ' nps -');

async function both(input, until = null) {
  const [web, nat] = await Promise.all([run(command, [], input, { until }), run(native, [], input, { until })]);
  return { web, nat };
}

test('depth 7 on three positions: the native session, node counts included', async () => {
  for (const position of positions) {
    const input = `uci\nisready\n${position}\ngo depth 7\n`;
    const { web, nat } = await both(input, 'bestmove');
    assert.equal(withoutSpeed(web.out), withoutSpeed(nat.out), position);
    assert.equal(web.code, nat.code);
    assert.equal(web.err, '');
    const nodes = (out) => [...out.matchAll(/ depth (\d+) .*?nodes (\d+)/g)].map((m) => `${m[1]}:${m[2]}`).join(' ');
    assert.match(nodes(web.out), / 7:\d+$/, 'the search ended before depth 7');
    assert.equal(nodes(web.out), nodes(nat.out));
  }
});

const long = 'x'.repeat(70000);
const hostile = [
  ['a line longer than the engine takes ends the loop', `uci\n${long}\nisready\n`],
  ['a line of exactly the longest length is read', `${'y'.repeat(65535)}\r\nisready\n`],
  ['bad FENs', 'uci\nposition fen\nposition fen 9/9/9 w - - 0 1\nposition fen rnbqkbnr/pppppppp w\n' +
     'position fen 8/8/8/8/8/8/8/8 w - - 0 1\ngo depth 2\nposition fen kkkkkkkk/KKKKKKKK/8/8/8/8/8/8 b KQkq e3 0 1\ngo depth 2\n'],
  ['bad moves', 'uci\nposition startpos moves e2e5\nposition startpos moves e2e4 e7e5 e1g1 zzzz\ngo depth 3\n' +
     'position startpos moves e7\nposition startpos moves a7a8q e2e4\ngo depth 2\n'],
  ['bytes that are no text, NUL and CR', 'uci\n\x00\xff\xfe\r\nisready\r\n\rstop\n\n'],
  ['Hash before uci ends the engine with its message', 'setoption name Hash value 16\nisready\n'],
  ['Hash at its limits, then a search', 'uci\nsetoption name Hash value 1024\nsetoption name Hash value 0\n' +
     'setoption name Hash value 99999\nisready\nposition startpos\ngo depth 4\n'],
  ['quit ends with exit code 1', 'uci\nquit\nisready\n'],
  ['a last line without its line feed', 'uci\nisready'],
  ['no input', ''],
];

test('hostile input: the same bytes and exit code as the native engine', async () => {
  for (const [name, input] of hostile) {
    const { web, nat } = await both(input);
    assert.equal(withoutSpeed(web.out), withoutSpeed(nat.out), name);
    assert.equal(web.code, nat.code, name);
    assert.equal(web.err, '', name);
  }
});

test('three megabytes of input pass the input queue in order', async () => {
  // More than the queue holds: the writer waits for the engine to take it.
  const lines = [];
  for (let i = 0; i < 40; i++) lines.push('z'.repeat(70000 + i), 'isready');
  const input = 'uci\n' + lines.map((l) => `position startpos moves e2e4 ${l}`).join('\n') + '\nisready\n';
  const { web, nat } = await both(input);
  assert.ok(input.length > 2_800_000);
  assert.equal(web.out, nat.out);
  assert.equal(web.code, nat.code);
});

async function answerTimes(engineCommand) {
  const times = { isready: [], stop: [], quit: [] };
  for (const position of positions) {
    for (const what of ['isready', 'stop', 'quit']) {
      const session = new Session(engineCommand);
      try {
        session.send(`uci\nisready\n${position}\n`);
        await session.waitFor('readyok');
        session.send('go infinite\n');
        await sleep(300);
        const from = session.lines.length;
        const sent = session.send(`${what}\n`);
        if (what === 'quit') {
          assert.equal(await session.exited, 1);
          times.quit.push(performance.now() - sent);
        } else {
          times[what].push(await session.answerTime(what === 'stop' ? 'bestmove' : 'readyok', from, sent));
          if (what === 'isready') {
            // The search goes on after the answer, and still stops.
            await sleep(100);
            assert.equal(session.lines.slice(from).filter((l) => l.startsWith('bestmove')).length, 0);
            session.send('stop\n');
            await session.waitFor('bestmove', from);
          }
          session.send('quit\n');
          await session.exited;
        }
      } finally {
        session.kill();
      }
    }
  }
  return times;
}

test('during go infinite: isready, stop and quit are answered within the bound', async () => {
  const web = await answerTimes(command);
  const nat = await answerTimes(native);
  const show = (t) => t.map((ms) => ms.toFixed(1)).join(' ');
  for (const what of ['isready', 'stop', 'quit']) {
    console.log(`${what.padEnd(7)} node: ${show(web[what])} ms (median ${median(web[what]).toFixed(1)}); ` +
                `native: ${show(nat[what])} ms (median ${median(nat[what]).toFixed(1)})`);
    for (const ms of web[what]) assert.ok(ms < ANSWER_BOUND_MS, `${what} answered after ${ms.toFixed(1)} ms`);
  }
});

test('node module: the interface of a Worker', async () => {
  const { Talvex } = await import(pathToFileURL(path.join(packageDir, 'node.mjs')));
  const engine = new Talvex();
  const lines = [];
  const waiting = [];
  engine.onmessage = (event) => {
    assert.equal(typeof event.data, 'string');
    lines.push(event.data);
    for (const w of waiting.splice(0)) w();
  };
  const next = async (prefix) => {
    for (let seen = 0; ; ) {
      const found = lines.slice(seen).find((l) => l.startsWith(prefix));
      if (found) return found;
      seen = lines.length;
      await new Promise((resolve) => waiting.push(resolve));
    }
  };
  const exited = new Promise((resolve) => (engine.onexit = resolve));
  engine.postMessage('uci');
  assert.equal(await next('uciok'), 'uciok ');
  engine.postMessage(positions[1]);
  engine.postMessage('go depth 5');
  const best = await next('bestmove');
  const nat = await run(native, [], `uci\n${positions[1]}\ngo depth 5\n`, { until: 'bestmove' });
  assert.ok(nat.out.includes(`\n${best}\n`), `${best} is not the native engine's`);
  lines.length = 0;
  engine.postMessage('go infinite');
  await sleep(200);
  const sent = performance.now();
  engine.postMessage('stop');
  await next('bestmove');
  assert.ok(performance.now() - sent < ANSWER_BOUND_MS);
  engine.postMessage('quit');
  assert.equal(await exited, 1);
  assert.equal(engine.exitCode, 1);
  engine.postMessage('isready');  // after the end: ignored, no throw
});

test('node module: terminate() during a search leaves nothing running', async () => {
  const script = `
    import { Talvex } from ${JSON.stringify(pathToFileURL(path.join(packageDir, 'node.mjs')).href)};
    const engine = new Talvex();
    engine.onmessage = (e) => { if (e.data.startsWith('info')) { engine.onmessage = null; engine.terminate(); } };
    engine.postMessage('uci');
    engine.postMessage('go infinite');`;
  const child = spawn(process.execPath, ['--input-type=module', '-e', script], { stdio: 'inherit' });
  const started = performance.now();
  const code = await new Promise((resolve) => child.on('exit', resolve));
  assert.equal(code, 0);
  assert.ok(performance.now() - started < 10000, 'node stayed alive after terminate()');
});
