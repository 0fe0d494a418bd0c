// The engine's entry in WebAssembly. With a shared input queue (a browser page
// that is cross-origin isolated, or node) the command loop runs as on Linux and
// waits for input inside its reads. Without one a read cannot wait: main
// returns to the worker's event loop with the runtime kept alive, and the
// worker calls talvex_take_lines after each message it has queued.
#include <emscripten.h>

#include <cstdlib>

#include "board/board.h"
#include "protocol/input.h"
#include "protocol/output.h"
#include "protocol/uci.h"

extern "C" int talvex_input_can_wait();

int main() {
  Output_init();
  if (talvex_input_can_wait()) return Command_loop();
  emscripten_exit_with_live_runtime();
}

// Dispatches every whole line that is queued, as the command loop would, and
// ends the process where the command loop would end.
extern "C" EMSCRIPTEN_KEEPALIVE void talvex_take_lines() {
  while (Input_line_waiting()) {
    if (!Read_command_line()) std::exit(0);
    Dispatch(bitboard);
  }
}
