// The "go" command: its limits and the time budget they give.
#pragma once

#include <cstdint>

#include "board/board.h"

// The limits of a "go" line; a missing one keeps its default.
struct GoLimits {
  std::int32_t depth = -1;
  std::uint8_t infinite = 0;
  double white_time = -1.0;  // seconds
  double black_time = -1.0;
  double move_time = -1.0;
};

// Reads the limits of a "go" line; unknown tokens are passed over.
GoLimits Parse_go(const char* line);

// What the driver makes of the limits before its first iteration.
struct TimeBudget {
  double time_per_move;  // -1.0: no time limit
  double abort_time;     // 50 * time_per_move
  std::int32_t depth_limit;
  double hard_time;  // seconds from the search's start to its end wherever it is; -1.0: none
};

// The time per move comes from the side to move's own clock, divided by a
// number that falls as the game record grows, or from the move time. A move
// time is also the whole search's hard limit: it is the GUI's own limit for
// the move, and a search that overran it would lose the game on time. A depth
// given beside a clock or a move time is a cap: the search ends at whichever
// limit comes first.
TimeBudget Time_budget(int colour_move, std::int32_t game_key_count, std::int32_t depth, std::uint8_t infinite,
                       double white_time, double black_time, double move_time);

// Reads the search limits from `command_line`, counts the search's age and runs
// the search; returns after "bestmove".
void Go_command(Board& board);
