// Talvex in the browser: the engine as WebAssembly in a Web Worker, behind
// the interface of a Worker that speaks UCI.
//
//   import { Talvex } from 'talvex';
//   const engine = new Talvex();
//   engine.onmessage = (e) => console.log(e.data);  // one output line, no line end
//   engine.postMessage('uci');
//   engine.postMessage('go depth 10');
//   engine.terminate();
//
// On a cross-origin isolated page (self.crossOriginIsolated) lines reach the
// engine through a SharedArrayBuffer that it reads while it searches, so
// "stop", "isready" and "quit" are obeyed at once. Elsewhere they go as worker
// messages, which the engine reads only between commands: a line sent during
// a search waits for the search's end ("go infinite" then never ends; use
// terminate()).
import { createInputBuffer, InputWriter } from './input_queue.mjs';

const encoder = new TextEncoder();

export class Talvex {
  #worker;
  #writer = null;
  #ended = false;

  constructor(options = {}) {
    this.onmessage = null;
    this.onerror = null;
    this.onexit = null;
    this.exitCode = null;
    if (typeof WebAssembly !== 'object') throw new Error('Talvex needs WebAssembly, which this browser lacks');
    const workerUrl = options.workerUrl || new URL('./talvex-worker.js', import.meta.url);
    this.shared = typeof SharedArrayBuffer === 'function' && globalThis.crossOriginIsolated === true;
    this.#worker = new Worker(workerUrl);
    this.#worker.onmessage = (event) => this.#receive(event.data);
    this.#worker.onerror = (event) => {
      event.preventDefault();
      this.#end(null);
      const error = new Error(event.message || 'the engine failed');
      if (this.onerror) this.onerror(error);
    };
    let input = null;
    if (this.shared) {
      input = createInputBuffer();
      this.#writer = new InputWriter(input);
    }
    this.#worker.postMessage({ input });
  }

  // Sends one UCI line (its line end is added).
  postMessage(line) {
    if (this.#ended) return;
    const bytes = encoder.encode(String(line) + '\n');
    if (this.#writer) this.#writer.write(bytes);
    else this.#worker.postMessage({ bytes }, [bytes.buffer]);
  }

  // Stops the engine at once, wherever it is; nothing keeps running.
  terminate() {
    this.#worker.terminate();
    this.#end(null);
  }

  #receive(message) {
    if ('line' in message) {
      if (this.onmessage) this.onmessage({ data: message.line });
    } else if ('exit' in message) {
      this.#worker.terminate();
      this.#end(message.exit);
    } else if ('error' in message && !this.#ended) {
      this.#worker.terminate();
      this.#end(null);
      if (this.onerror) this.onerror(new Error(message.error));
    }
  }

  #end(code) {
    if (this.#ended) return;
    this.#ended = true;
    this.exitCode = code;
    if (this.#writer) this.#writer.close();
    if (this.onexit) this.onexit(code);
  }
}

export default Talvex;
