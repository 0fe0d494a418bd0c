// What a search is asked to respect, and the time budget the driver makes of it.
#pragma once

#include <cstdint>

// The limits of a "go" line; a missing one keeps its default.
struct GoLimits {
  std::int32_t depth = -1;
  std::uint8_t infinite = 0;
  double white_time = -1.0;  // seconds
  double black_time = -1.0;
  double move_time = -1.0;
};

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
// the move, and a search that overran it would lose the game on time: the
// search ends a tenth of it (at most 20 ms) early, so that "bestmove" reaches
// the GUI within it. A depth
// given beside a clock or a move time is a cap: the search ends at whichever
// limit comes first.
TimeBudget Time_budget(int colour_move, std::int32_t game_key_count, const GoLimits& limits);
