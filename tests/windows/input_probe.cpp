// talvex-input-probe [SKIP]: the engine's input layer on whatever standard
// input it is given, for the Windows tests. Takes SKIP bytes (default 0) with
// Input_get, writes "waiting 1" or "waiting 0" as Input_waiting answers, then
// reads to the end of the input and writes "rest N", the bytes it read.
#include <cstdio>
#include <cstdlib>

#include "protocol/input.h"
#include "protocol/output.h"

int main(int argc, char** argv) {
  Output_init();
  const int skip = argc > 1 ? std::atoi(argv[1]) : 0;
  for (int i = 0; i < skip; ++i) Input_get();
  std::printf("waiting %d\n", Input_waiting() ? 1 : 0);
  int rest = 0;
  while (Input_get() >= 0) ++rest;
  std::printf("rest %d\n", rest);
  return 0;
}
