// The "go" command: the limits of its line, and the search it runs.
#pragma once

#include "board/board.h"
#include "search/limits.h"

// Reads the limits of a "go" line; unknown tokens are passed over.
GoLimits Parse_go(const char* line);

// Reads the search limits from a "go" line, counts the search's age and runs
// the search on the game's position; returns after "bestmove".
void Go_command(Board& board, const char* line);
