#include "protocol/input.h"

#include "protocol/platform.h"

namespace {

// Bytes drawn from the operating system and not yet handed out.
struct InputBuffer {
  char bytes[4096];
  int start = 0;
  int end = 0;
  bool closed = false;  // end of input (or a read error) has been seen
};

InputBuffer input;

// Refills an empty buffer, waiting for data; false at end of input.
bool Fill() {
  if (input.start < input.end) return true;
  if (input.closed) return false;
  const int n = Platform_read(input.bytes, static_cast<int>(sizeof input.bytes));
  if (n > 0) {
    input.start = 0;
    input.end = n;
    return true;
  }
  input.closed = true;
  return false;
}

}  // namespace

int Input_get() {
  if (!Fill()) return -1;
  return static_cast<unsigned char>(input.bytes[input.start++]);
}

int Input_peek() {
  if (!Fill()) return -1;
  return static_cast<unsigned char>(input.bytes[input.start]);
}

bool Input_waiting() {
  Platform_prepare_poll();
  if (input.start < input.end || input.closed) return true;
  return Platform_input_pending();
}
