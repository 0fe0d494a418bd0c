// The command loop and the dispatcher.
#pragma once

#include "board/board.h"
#include "protocol/input.h"
#include "protocol/text.h"

// The one live position of the process, created all-zero at start-up.
extern Board bitboard;

// The line last read, NUL-terminated, without its line end.
extern char command_line[MAX_LINE_LENGTH + 1];

// The whole line equals `text`.
bool Line_is(const char* text);
// The line begins with `text`.
bool Line_starts_with(const char* text);

// Reads the next line into `command_line`; false at end of input or when the
// line is longer than MAX_LINE_LENGTH.
bool Read_command_line();

// Handles the line in `command_line`.
void Dispatch(Board& board);

// Reads and dispatches lines until the input ends; returns the exit code 0.
int Command_loop();
