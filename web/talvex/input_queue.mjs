// The engine's input as a queue of bytes in a SharedArrayBuffer: one thread
// (the page, or node's main thread) writes with InputWriter, the engine's
// worker reads (web/engine/input_library.js, the same layout). The engine may
// be deep in a search while the writer writes: its input poll looks at the
// queue without waiting, so "stop", "isready" and "quit" are read at once.
//
// Layout: four Int32 slots, then the bytes (a power of two of them).
//   0 WRITTEN  bytes written since the start (wrapping at 2^32)
//   1 TAKEN    bytes the engine has taken since the start
//   2 CLOSED   1 once the input has ended
//   3 SEQ      bumped by every write and the close; a waiting read sleeps on it

const WRITTEN = 0;
const TAKEN = 1;
const CLOSED = 2;
const SEQ = 3;
const HEADER_BYTES = 16;

// A megabyte holds many lines of the longest length the engine takes.
export function createInputBuffer(capacity = 1 << 20) {
  if (capacity < 1 || (capacity & (capacity - 1)) !== 0) throw new RangeError('capacity must be a power of two');
  return new SharedArrayBuffer(HEADER_BYTES + capacity);
}

export class InputWriter {
  #header;
  #data;
  #mask;
  #pending = [];  // bytes that did not fit yet
  #offset = 0;    // into #pending[0]
  #closing = false;
  #retrying = false;
  #drained = [];  // callbacks waiting for #pending to empty

  constructor(buffer) {
    this.#header = new Int32Array(buffer, 0, 4);
    this.#data = new Uint8Array(buffer, HEADER_BYTES);
    this.#mask = this.#data.length - 1;
  }

  // Queues the bytes; false when some must wait for the engine to take what
  // is there (they are kept and written in order: see drained()).
  write(bytes) {
    if (this.#closing) return false;
    if (bytes.length > 0) this.#pending.push(bytes);
    this.#flush();
    return this.#pending.length === 0;
  }

  // Ends the input once everything written so far has been queued.
  close() {
    this.#closing = true;
    this.#flush();
  }

  // A promise that resolves when every byte written has reached the queue.
  drained() {
    if (this.#pending.length === 0) return Promise.resolve();
    return new Promise((resolve) => this.#drained.push(resolve));
  }

  #flush() {
    const header = this.#header;
    let wrote = false;
    while (this.#pending.length > 0) {
      const written = Atomics.load(header, WRITTEN);
      const free = this.#data.length - ((written - Atomics.load(header, TAKEN)) >>> 0);
      if (free === 0) break;
      const chunk = this.#pending[0];
      const count = Math.min(free, chunk.length - this.#offset);
      for (let i = 0; i < count; i++) this.#data[(written + i) & this.#mask] = chunk[this.#offset + i];
      Atomics.store(header, WRITTEN, (written + count) | 0);
      wrote = true;
      this.#offset += count;
      if (this.#offset === chunk.length) {
        this.#pending.shift();
        this.#offset = 0;
      }
    }
    if (this.#pending.length === 0 && this.#closing && Atomics.load(header, CLOSED) === 0) {
      Atomics.store(header, CLOSED, 1);
      wrote = true;
    }
    if (wrote) {
      Atomics.add(header, SEQ, 1);
      Atomics.notify(header, SEQ);
    }
    if (this.#pending.length > 0) {
      this.#retryWhenTaken();
    } else {
      for (const resolve of this.#drained.splice(0)) resolve();
    }
  }

  // The queue is full: write on once the engine has taken some of it.
  #retryWhenTaken() {
    if (this.#retrying) return;
    this.#retrying = true;
    const again = () => {
      this.#retrying = false;
      this.#flush();
    };
    const taken = Atomics.load(this.#header, TAKEN);
    if (typeof Atomics.waitAsync === 'function') {
      const result = Atomics.waitAsync(this.#header, TAKEN, taken);
      if (result.async) result.value.then(again);
      else queueMicrotask(again);
    } else {
      setTimeout(again, 1);
    }
  }
}
