#include "protocol/input.h"

#include <cstring>

#include "protocol/platform.h"

namespace {

// Bytes drawn from the operating system and not yet handed out. It holds more
// than the longest line with its line end, so that a line gathered during a
// search either finds its line feed here or is known to be too long.
struct InputBuffer {
  char bytes[2 * (MAX_LINE_LENGTH + 1)];
  std::size_t start = 0;
  std::size_t end = 0;
  bool closed = false;    // end of input (or a read error) has been seen
  bool skipping = false;  // the bytes up to the next line feed are dropped
};

InputBuffer input;

// Reads what the operating system gives into the free end of the buffer,
// moving the unread bytes to its front first; waits for at least one byte.
// False, and the input is closed, at its end.
bool Read_more() {
  if (input.start > 0) {
    std::memmove(input.bytes, input.bytes + input.start, input.end - input.start);
    input.end -= input.start;
    input.start = 0;
  }
  const int n = Platform_read(input.bytes + input.end, static_cast<int>(sizeof input.bytes - input.end));
  if (n <= 0) {
    input.closed = true;
    return false;
  }
  input.end += static_cast<std::size_t>(n);
  return true;
}

// Drops the buffered bytes of a line being skipped.
void Drop_skipped() {
  if (!input.skipping) return;
  const std::size_t count = input.end - input.start;
  const void* feed = std::memchr(input.bytes + input.start, '\n', count);
  if (feed) {
    input.start = static_cast<std::size_t>(static_cast<const char*>(feed) - input.bytes) + 1;
    input.skipping = false;
  } else {
    input.start = input.end;
  }
}

// Ensures a byte is buffered, waiting for it; false at end of input.
bool Fill() {
  for (;;) {
    Drop_skipped();
    if (input.start < input.end) return true;
    if (input.closed || !Read_more()) return false;
  }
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

bool Input_line_waiting() {
  Platform_prepare_poll();
  for (;;) {
    Drop_skipped();
    const std::size_t count = input.end - input.start;
    if (!input.skipping && std::memchr(input.bytes + input.start, '\n', count)) return true;
    // A line and its CR LF take at most MAX_LINE_LENGTH + 2 bytes: this many
    // without a line feed are a line too long, which the reader turns down at once.
    if (!input.skipping && count >= MAX_LINE_LENGTH + 2) return true;
    if (input.closed) return true;
    // Only what is waiting is read, so the read returns at once (a console
    // gives its typed line whole).
    if (!Platform_input_pending()) return false;
    Read_more();
  }
}

void Input_skip_line() {
  input.skipping = true;
  Drop_skipped();
}

LineRead Read_line(char* buffer) {
  std::size_t n = 0;
  for (;;) {
    const int c = Input_get();
    if (c < 0) {
      if (n == 0) return LineRead::End;
      break;  // a last line without a line feed is still handled
    }
    if (c == '\n') break;
    if (n == MAX_LINE_LENGTH) {
      // A full line may still end in a carriage return and a line feed.
      if (c == '\r' && Input_peek() == '\n') {
        Input_get();
        break;
      }
      return LineRead::TooLong;
    }
    buffer[n++] = static_cast<char>(c);
  }
  if (n > 0 && buffer[n - 1] == '\r') --n;
  buffer[n] = '\0';
  return LineRead::Line;
}
