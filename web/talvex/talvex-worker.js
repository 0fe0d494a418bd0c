// The engine in a browser's Web Worker, started by talvex.mjs. The first
// message starts it: { input: SharedArrayBuffer } when the page is
// cross-origin isolated (the engine then reads that queue, during a search
// too), or { input: null }, after which each { bytes } message is queued and
// its whole lines are dispatched. Each output line goes back as
// { line: string }, without its line end; { exit: code } when the engine ends,
// { error: string } when it cannot start.
/* global TalvexEngine */
'use strict';
importScripts('talvex-engine.js');

// The engine's output is ASCII but for its two fatal messages, which are
// Windows-1251 (Cyrillic).
const decoder = new TextDecoder('windows-1251');
let partial = [];
let engine = null;
const early = [];  // input that came before the engine was ready

function write(fd, bytes) {
  if (fd !== 1) return;
  let start = 0;
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] !== 10) continue;
    partial.push(bytes.subarray(start, i));
    postMessage({ line: decoder.decode(concat(partial)) });
    partial = [];
    start = i + 1;
  }
  if (start < bytes.length) partial.push(bytes.slice(start));
}

function concat(chunks) {
  if (chunks.length === 1) return chunks[0];
  const all = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
  let at = 0;
  for (const c of chunks) {
    all.set(c, at);
    at += c.length;
  }
  return all;
}

function take(bytes) {
  engine.talvexLocalInput.push(bytes);
  try {
    engine._talvex_take_lines();
  } catch (error) {
    // "quit" (or a line too long) ends the engine: quit() has said so.
    if (!(error && error.name === 'ExitStatus')) throw error;
  }
}

self.onmessage = (event) => {
  const message = event.data;
  if ('bytes' in message) {
    if (engine) take(message.bytes);
    else early.push(message.bytes);
    return;
  }
  TalvexEngine({
    talvexInputBuffer: message.input,
    talvexWrite: write,
    quit: (code, error) => {
      if (partial.length > 0) postMessage({ line: decoder.decode(concat(partial)) });
      postMessage({ exit: code });
      throw error;
    },
    // The engine could not start (its .wasm missing or refused): say so.
    onAbort: (what) => postMessage({ error: `the engine could not start: ${what}` }),
  }).then(
    (module) => {
      // Only without a shared queue does main return and the engine wait here.
      engine = module;
      for (const bytes of early.splice(0)) take(bytes);
    },
    (error) => postMessage({ error: `the engine could not start: ${error}` }),
  );
};
