// The time budget and depth limit the driver makes of a search's limits.
#include "search/limits.h"

#include <gtest/gtest.h>

#include "board/board.h"

namespace {

// One row gives the inputs and the expected budget; -1 marks a limit that is not given. When
// time_per_move is -1, abort_time is -50, which is 50 times time_per_move.
struct BudgetCase {
  const char* name;
  int colour;
  std::int32_t game_keys;
  std::int32_t depth;
  int infinite;
  double white_time, black_time, move_time;
  double time_per_move, abort_time;
  std::int32_t depth_limit;
  double hard_time;
};

// The clock is divided by 240 at the start, falling by 3 every two game_keys, down to 120. For
// example, a 60-second clock gives 60/240 = 0.25, game_keys 2 gives 23.7/237, and game_keys 100
// gives 12/120 = 0.1. abort_time is always 50 times time_per_move. A move time leaves 0.02 as
// hard_time's margin, or a tenth when shorter, so 0.05 gives 0.045.
TEST(TimeBudget, DividesTheMoversClockCapsTheDepthAndLimitsAMoveTime) {
  const BudgetCase cases[] = {
      {"no limits: one iteration", White, 0, -1, 0, -1, -1, -1, -1.0, -50.0, 1, -1.0},
      {"infinite", White, 0, -1, 1, -1, -1, -1, -1.0, -50.0, 50, -1.0},
      {"depth alone", White, 0, 6, 0, -1, -1, -1, -1.0, -50.0, 6, -1.0},
      {"a clock alone: depth 50", White, 0, -1, 0, 60.0, -1, -1, 0.25, 12.5, 50, -1.0},
      {"a depth caps the clock", White, 0, 6, 0, 60.0, -1, -1, 0.25, 12.5, 6, -1.0},
      {"a depth caps the move time", Black, 0, 1, 0, -1, -1, 2.0, 2.0, 100.0, 1, 1.98},
      {"a cap above 50 is 50", White, 0, 80, 0, 60.0, -1, -1, 0.25, 12.5, 50, -1.0},
      {"depth 0 with a clock: no iteration", White, 0, 0, 0, 60.0, -1, -1, 0.25, 12.5, 0, -1.0},
      {"infinite wins over a depth and a clock", White, 0, 3, 1, 60.0, -1, -1, 0.25, 12.5, 50, -1.0},
      {"start of game", White, 1, -1, 0, 60.0, -1, -1, 0.25, 12.5, 50, -1.0},
      {"divisor 120 from half-move 80", Black, 100, -1, 0, -1, 12.0, -1, 0.1, 5.0, 50, -1.0},
      {"divisor falls by 3 every two moves", White, 2, -1, 0, 23.7, -1, -1, 23.7 / 237, 50 * 23.7 / 237, 50, -1.0},
      {"only the mover's clock counts", Black, 0, -1, 0, 60.0, -1, -1, -1.0, -50.0, 1, -1.0},
      {"move time wins over the clock", White, 0, -1, 0, 60.0, -1, 5.0, 5.0, 250.0, 50, 4.98},
      {"a short move time keeps a tenth back", White, 0, -1, 0, -1, -1, 0.05, 0.05, 2.5, 50, 0.045},
      {"move time 0: no hard limit", White, 0, -1, 0, -1, -1, 0.0, 0.0, 0.0, 50, -1.0},
      {"a negative move time: no hard limit", White, 0, -1, 0, -1, -1, -2.0, -2.0, -100.0, 50, -1.0},
  };
  for (const BudgetCase& c : cases) {
    GoLimits limits;
    limits.depth = c.depth;
    // The infinite field is a byte, so the int in the row is narrowed here.
    limits.infinite = static_cast<std::uint8_t>(c.infinite);
    limits.white_time = c.white_time;
    limits.black_time = c.black_time;
    limits.move_time = c.move_time;
    // Only the clock of the given colour is read. A Black mover with only White's clock set
    // therefore gets the no-limit answer: a single iteration.
    const TimeBudget b = Time_budget(c.colour, c.game_keys, limits);
    EXPECT_DOUBLE_EQ(b.time_per_move, c.time_per_move) << c.name;
    EXPECT_DOUBLE_EQ(b.abort_time, c.abort_time) << c.name;
    EXPECT_EQ(b.depth_limit, c.depth_limit) << c.name;
    EXPECT_DOUBLE_EQ(b.hard_time, c.hard_time) << c.name;
  }
}

}  // namespace
