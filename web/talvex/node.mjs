// Talvex under node with the same interface as the browser module
// (talvex.mjs): the engine runs in a worker thread and reads its input queue
// while it searches.
//
//   import { Talvex } from 'talvex';
//   const engine = new Talvex();
//   engine.onmessage = (e) => console.log(e.data);
//   engine.postMessage('go depth 10');
import { Worker } from 'node:worker_threads';

import { createInputBuffer, InputWriter } from './input_queue.mjs';

const encoder = new TextEncoder();
// The engine's output is ASCII but for its two fatal messages, which are
// Windows-1251 (Cyrillic).
const decoder = new TextDecoder('windows-1251');

export class Talvex {
  #worker;
  #writer;
  #partial = '';
  #ended = false;

  constructor() {
    this.onmessage = null;
    this.onerror = null;
    this.onexit = null;
    this.exitCode = null;
    this.shared = true;
    const input = createInputBuffer();
    this.#writer = new InputWriter(input);
    this.#worker = new Worker(new URL('./node-worker.cjs', import.meta.url), { workerData: { input, messages: true } });
    this.#worker.on('message', (bytes) => this.#receive(bytes));
    this.#worker.on('error', (error) => {
      if (this.onerror) this.onerror(error);
    });
    this.#worker.on('exit', (code) => this.#end(code));
  }

  // Sends one UCI line (its line end is added).
  postMessage(line) {
    if (!this.#ended) this.#writer.write(encoder.encode(String(line) + '\n'));
  }

  // Stops the engine at once, wherever it is.
  terminate() {
    this.#worker.terminate();
    this.#end(null);
  }

  #receive(bytes) {
    const lines = (this.#partial + decoder.decode(bytes)).split('\n');
    this.#partial = lines.pop();
    for (const line of lines) if (this.onmessage) this.onmessage({ data: line });
  }

  #end(code) {
    if (this.#ended) return;
    this.#ended = true;
    this.exitCode = code;
    this.#writer.close();
    if (this.onexit) this.onexit(code);
  }
}

export default Talvex;
