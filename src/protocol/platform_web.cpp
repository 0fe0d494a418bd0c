// Standard input and output in WebAssembly, in a browser's Web Worker or in a
// node worker thread. The engine's host (web/engine/input_library.js, filled
// by the page's module or by the node command) keeps the input as a queue of
// bytes: with a SharedArrayBuffer the page or node's main thread writes into
// it while a search runs, and a read waits on it with Atomics; without one the
// queue holds what the worker's message handler has put there, which a search
// cannot add to. Output goes through the host's write of standard output.
#include "protocol/platform.h"

extern "C" {
// Copies up to `size` waiting bytes to `into`, waiting for one if the queue can
// be waited on; the number copied, or 0 at the end of input.
int talvex_input_read(char* into, int size);
// 1 when the queue holds bytes or its end, else 0. Never waits.
int talvex_input_pending();
}

int Platform_read(char* into, int size) { return talvex_input_read(into, size); }

void Platform_prepare_poll() {}

bool Platform_input_pending() { return talvex_input_pending() != 0; }

void Platform_prepare_output() {}
