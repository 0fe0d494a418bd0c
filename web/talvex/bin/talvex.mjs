#!/usr/bin/env node
// talvex: the UCI engine on standard input and output, as WebAssembly under
// node. The engine runs in a worker thread; this thread copies standard input
// into the engine's shared input queue as it arrives, so that a search reads
// "stop", "isready" and "quit" while it runs, and ends with the engine's exit code.
import { Worker } from 'node:worker_threads';

import { createInputBuffer, InputWriter } from '../input_queue.mjs';

const input = createInputBuffer();
const writer = new InputWriter(input);
const engine = new Worker(new URL('../node-worker.cjs', import.meta.url), { workerData: { input } });

engine.on('exit', (code) => process.exit(code));
engine.on('error', (error) => {
  process.stderr.write(`talvex: ${error && error.message ? error.message : error}\n`);
  process.exit(1);
});

process.stdin.on('data', (bytes) => {
  if (!writer.write(bytes)) {
    process.stdin.pause();
    writer.drained().then(() => process.stdin.resume());
  }
});
process.stdin.on('end', () => writer.close());
process.stdin.on('error', () => writer.close());
