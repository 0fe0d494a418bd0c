// The engine in a node worker thread, started by bin/talvex.mjs or node.mjs.
// It reads the shared input queue that the main thread fills. Its output goes
// either straight to standard output, synchronously and in the pieces the
// engine writes, so that its bytes and their order are those of the native
// engine (the command), or as messages of bytes to the main thread (node.mjs).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { parentPort, workerData } = require('node:worker_threads');
const TalvexEngine = require('./talvex-engine.js');

const pause = new Int32Array(new SharedArrayBuffer(4));

function writeAll(fd, bytes) {
  let at = 0;
  while (at < bytes.length) {
    try {
      at += fs.writeSync(fd, bytes, at, bytes.length - at);
    } catch (error) {
      // A descriptor left non-blocking by another process: wait until it takes more.
      if (error.code === 'EAGAIN') {
        Atomics.wait(pause, 0, 0, 1);
        continue;
      }
      // The reader has gone: nobody is left to answer.
      if (error.code === 'EPIPE') process.exit(1);
      throw error;
    }
  }
}

function post(fd, bytes) {
  if (fd === 1) parentPort.postMessage(bytes, [bytes.buffer]);
}

TalvexEngine({
  talvexInputBuffer: workerData.input,
  talvexWrite: workerData.messages ? post : writeAll,
  // The loader would fetch the file; under node it is read from beside this one.
  wasmBinary: fs.readFileSync(path.join(__dirname, 'talvex-engine.wasm')),
  quit: (code) => process.exit(code),
});
