// Standard input as the engine reads it. Every byte passes through one buffer
// of this layer, so the pending-input test can see a line that was already
// drawn from the operating system but not yet handed to the command loop, and
// the search can gather a line piece by piece without ever waiting for its end.
#pragma once

#include <cstddef>

// Longest command line the engine accepts, without its line end.
constexpr std::size_t MAX_LINE_LENGTH = 65535;

// Next byte of standard input, waiting for it if need be; -1 at end of input.
int Input_get();

// The byte Input_get would return next, without taking it; -1 at end of input.
int Input_peek();

// Whether Input_get would return at once: a byte is buffered or waiting in the
// operating system, or the input is closed. Never blocks and never consumes.
bool Input_waiting();

// Whether a whole line can be read without waiting: its line feed has arrived,
// the input has ended, or more than a line's worth of bytes has come without
// one (a line too long to take). Draws the bytes already waiting in the
// operating system into the buffer first, without blocking. A console is the
// exception: input typed there is read as one line once a key is waiting,
// since a console hands out nothing before its Enter.
bool Input_line_waiting();

// Drops the rest of the current line, up to and including its line feed:
// what is buffered now, and the rest as it arrives. Never blocks.
void Input_skip_line();

// What reading a line met.
enum class LineRead { Line, End, TooLong };

// Reads the next line, without its line end, into `buffer` (room for
// MAX_LINE_LENGTH + 1 characters). A carriage return before the line feed is
// dropped; a last line without a line feed still counts. TooLong leaves the
// rest of the line unread.
LineRead Read_line(char* buffer);
