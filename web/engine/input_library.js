// The engine's standard input and output in WebAssembly (an Emscripten JS
// library, linked into talvex-engine.js).
//
// Input is a queue of bytes. Module.talvexInputBuffer, when the host gives one,
// is a SharedArrayBuffer that another thread (the page, or node's main thread)
// fills while the engine runs: its layout is the one written by
// web/talvex/input_queue.mjs. Without it the queue is local to the worker:
// the host pushes bytes with Module.talvexLocalInput.push(bytes) and then
// calls Module._talvex_take_lines().
//
// Output: every write to standard output or error reaches
// Module.talvexWrite(fd, bytes) as one Uint8Array, byte for byte.

mergeInto(LibraryManager.library, {
  $TalvexInput: {
    // Int32 slots of the shared header; the bytes follow it.
    WRITTEN: 0,  // bytes written since the start (wrapping at 2^32)
    TAKEN: 1,    // bytes taken by the engine since the start
    CLOSED: 2,   // 1 once the input has ended
    SEQ: 3,      // bumped by every write and the close; a waiting read sleeps on it
    HEADER_BYTES: 16,
    queue: null,

    // Without a host's write (the bench under node): straight to the descriptor.
    writeDirect: function(fd, bytes) {
      require('fs').writeSync(fd, bytes);
    },

    get: function() {
      if (TalvexInput.queue) return TalvexInput.queue;
      var shared = Module['talvexInputBuffer'];
      if (shared) {
        var header = new Int32Array(shared, 0, 4);
        var data = new Uint8Array(shared, TalvexInput.HEADER_BYTES);
        var mask = data.length - 1;
        TalvexInput.queue = {
          canWait: true,
          pending: function() {
            return Atomics.load(header, TalvexInput.WRITTEN) !== Atomics.load(header, TalvexInput.TAKEN) ||
                Atomics.load(header, TalvexInput.CLOSED) !== 0;
          },
          read: function(into, size) {
            for (;;) {
              var seq = Atomics.load(header, TalvexInput.SEQ);
              var written = Atomics.load(header, TalvexInput.WRITTEN);
              var taken = Atomics.load(header, TalvexInput.TAKEN);
              var count = (written - taken) >>> 0;
              if (count > 0) {
                if (count > size) count = size;
                for (var i = 0; i < count; i++) HEAPU8[into + i] = data[(taken + i) & mask];
                Atomics.store(header, TalvexInput.TAKEN, (taken + count) | 0);
                Atomics.notify(header, TalvexInput.TAKEN);
                return count;
              }
              if (Atomics.load(header, TalvexInput.CLOSED) !== 0) return 0;
              Atomics.wait(header, TalvexInput.SEQ, seq);
            }
          }
        };
      } else {
        var chunks = [];
        var offset = 0;
        var closed = false;
        TalvexInput.queue = Module['talvexLocalInput'] = {
          canWait: false,
          push: function(bytes) { if (bytes.length > 0) chunks.push(bytes); },
          close: function() { closed = true; },
          pending: function() { return chunks.length > 0 || closed; },
          read: function(into, size) {
            var count = 0;
            while (count < size && chunks.length > 0) {
              var chunk = chunks[0];
              var n = Math.min(size - count, chunk.length - offset);
              HEAPU8.set(chunk.subarray(offset, offset + n), into + count);
              count += n;
              offset += n;
              if (offset === chunk.length) {
                chunks.shift();
                offset = 0;
              }
            }
            // The engine reads only what its poll saw waiting, or a line it
            // knows to be whole: an empty queue here is the end of input.
            return count;
          }
        };
      }
      return TalvexInput.queue;
    }
  },

  talvex_input_read__deps: ['$TalvexInput'],
  talvex_input_read: function(into, size) {
    return TalvexInput.get().read(into, size);
  },

  talvex_input_pending__deps: ['$TalvexInput'],
  talvex_input_pending: function() {
    return TalvexInput.get().pending() ? 1 : 0;
  },

  talvex_input_can_wait__deps: ['$TalvexInput'],
  talvex_input_can_wait: function() {
    return TalvexInput.get().canWait ? 1 : 0;
  },

  // One call per write, so that output reaches the host as the engine writes it.
  fd_write__deps: ['$TalvexInput'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    var total = 0;
    for (var i = 0; i < iovcnt; i++) total += HEAP32[(iov + 8 * i + 4) >> 2];
    var bytes = new Uint8Array(total);
    var at = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAP32[(iov + 8 * i) >> 2];
      var len = HEAP32[(iov + 8 * i + 4) >> 2];
      bytes.set(HEAPU8.subarray(ptr, ptr + len), at);
      at += len;
    }
    if (total > 0) (Module['talvexWrite'] || TalvexInput.writeDirect)(fd, bytes);
    HEAP32[pnum >> 2] = total;
    return 0;
  }
});
