// The operating system's side of standard input and output: the one place that
// differs between the platforms. The build compiles platform_posix.cpp or
// platform_windows.cpp; the input buffer (input.cpp) and the output (output.cpp)
// are shared.
#pragma once

// Reads up to `size` bytes of standard input into `into`, waiting for at least
// one; the number read, or 0 at end of input or on an error.
int Platform_read(char* into, int size);

// Readies standard input for Platform_input_pending. Input_waiting calls it on
// every call; it does its work at the first call only (Windows: takes the handle,
// tells console from pipe, and sets a console up).
void Platform_prepare_poll();

// Whether the operating system holds unread bytes of standard input, or an end
// of input for the next read to meet. Never blocks and never consumes.
bool Platform_input_pending();

// Readies standard output before the first byte is written (Windows: binary
// mode, so that a line ends in a line feed alone, as on Linux).
void Platform_prepare_output();
