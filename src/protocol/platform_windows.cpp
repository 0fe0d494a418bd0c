// Standard input and output on Windows. The pending-input test asks a console
// for its input events, a pipe with PeekNamedPipe, and treats anything else (a
// file, the NUL device) as always ready, since reading it never blocks.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "protocol/platform.h"

namespace {

enum class InputKind { Console, Pipe, Other };

// Taken at the first poll and kept for the life of the process.
struct PollState {
  bool prepared = false;
  InputKind kind = InputKind::Other;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

PollState poll_state;

}  // namespace

int Platform_read(char* into, int size) {
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, into, static_cast<DWORD>(size), &got, nullptr)) {
      // A message-mode pipe hands a message longer than the buffer out in
      // pieces: the read "fails" with the first piece, and the next read goes on.
      if (GetLastError() == ERROR_MORE_DATA) return static_cast<int>(got);
      // Any other failure is the end: a pipe whose writer has gone
      // (ERROR_BROKEN_PIPE), the end of a file, or no standard input at all.
      return 0;
    }
    if (got > 0) return static_cast<int>(got);
    // A read of nothing is the end of a file, and under wine the end of a pipe
    // handed in from a Linux process (on which PeekNamedPipe fails). On a
    // Windows pipe that is still open it is a zero-length write: read on.
    if (GetFileType(handle) == FILE_TYPE_PIPE && PeekNamedPipe(handle, nullptr, 0, nullptr, nullptr, nullptr)) continue;
    return 0;
  }
}

void Platform_prepare_poll() {
  if (poll_state.prepared) return;
  poll_state.prepared = true;
  poll_state.handle = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(poll_state.handle, &mode)) {
    poll_state.kind = InputKind::Console;
    // Only key events are wanted; what was typed before the first search is dropped.
    SetConsoleMode(poll_state.handle, mode & ~static_cast<DWORD>(ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT));
    FlushConsoleInputBuffer(poll_state.handle);
  } else if (GetFileType(poll_state.handle) == FILE_TYPE_PIPE) {
    poll_state.kind = InputKind::Pipe;
  }
}

bool Platform_input_pending() {
  switch (poll_state.kind) {
    case InputKind::Console: {
      // A key gives two events, down and up: a single one is not yet input.
      DWORD events = 0;
      return GetNumberOfConsoleInputEvents(poll_state.handle, &events) && events >= 2;
    }
    case InputKind::Pipe: {
      // The call fails once the writer has closed the pipe: the read then meets the end.
      DWORD available = 0;
      return !PeekNamedPipe(poll_state.handle, nullptr, 0, nullptr, &available, nullptr) || available > 0;
    }
    case InputKind::Other:
      break;
  }
  // A file, the NUL device or no handle at all: a read returns at once.
  return true;
}

void Platform_prepare_output() { _setmode(_fileno(stdout), _O_BINARY); }
