#include "board/board.h"
#include "protocol/output.h"
#include "protocol/uci.h"

// Readies output, then runs the command loop and returns its result.
int main(int, char**) {
  Output_init();
  return Command_loop();
}
