#include "search/limits.h"

#include <algorithm>

#include "board/board.h"

namespace {

// The part of a move time kept back for the answer to reach the GUI, and its most.
constexpr double HARD_TIME_RESERVE = 0.1;
constexpr double HARD_TIME_RESERVE_MAX = 0.02;  // seconds

}  // namespace

TimeBudget Time_budget(int colour_move, std::int32_t game_key_count, const GoLimits& limits) {
  const auto [depth, infinite, white_time, black_time, move_time] = limits;
  const std::int32_t moves_left = std::max(40, 80 - game_key_count / 2);
  const double divisor = 3.0 * moves_left;
  TimeBudget budget{-1.0, 0.0, depth, -1.0};
  if (colour_move == White && white_time != -1.0) budget.time_per_move = white_time / divisor;
  if (colour_move != White && black_time != -1.0) budget.time_per_move = black_time / divisor;
  if (move_time != -1.0) budget.time_per_move = move_time;
  // "movetime 0" (and below) keeps its old meaning: no iteration is cut, and
  // the search ends after its second. A positive move time ends the search a
  // little before it is up: the last lines still have to be written and read
  // by the GUI (and its adapter, if any) before the GUI's own clock runs out.
  if (move_time > 0.0) budget.hard_time = move_time - std::min(move_time * HARD_TIME_RESERVE, HARD_TIME_RESERVE_MAX);
  budget.abort_time = 50.0 * budget.time_per_move;
  // With a time limit the clock decides, up to the depth given, if any.
  if (budget.time_per_move != -1.0) budget.depth_limit = depth == -1 ? 50 : std::min(depth, 50);
  if (infinite == 1) {
    budget.depth_limit = 50;
  } else if (budget.depth_limit == -1) {
    budget.depth_limit = 1;
  }
  return budget;
}
