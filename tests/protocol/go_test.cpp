// The "go" line's limits.
#include "protocol/go.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
  const char* line;
  std::int32_t depth;
  int infinite;
  double white_time, black_time, move_time;
};

TEST(ParseGo, ReadsEveryKeywordAndPassesOverTheRest) {
  const ParseCase cases[] = {
      {"go", -1, 0, -1.0, -1.0, -1.0},
      {"go depth 6", 6, 0, -1.0, -1.0, -1.0},
      {"go   depth    6  ", 6, 0, -1.0, -1.0, -1.0},
      {"go infinite", -1, 1, -1.0, -1.0, -1.0},
      {"go wtime 60000 btime 12000 winc 1000 binc 1000 movestogo 10", -1, 0, 60.0, 12.0, -1.0},
      {"go movetime 5000", -1, 0, -1.0, -1.0, 5.0},
      {"go wtime -1000", -1, 0, -1.0, -1.0, -1.0},
      // atoi rules: leading digits count, no digits read as 0.
      {"go depth 7x", 7, 0, -1.0, -1.0, -1.0},
      {"go depth x", 0, 0, -1.0, -1.0, -1.0},
      {"go depth 99999999999", 2147483647, 0, -1.0, -1.0, -1.0},
      // A value after an unknown word is a token of its own; "winc" takes "depth" as its value.
      {"go ponder searchmoves e2e4 depth 3", 3, 0, -1.0, -1.0, -1.0},
      {"go winc depth 3", -1, 0, -1.0, -1.0, -1.0},
      {"go nodes 5 mate 3 infinite", -1, 1, -1.0, -1.0, -1.0},
      // A keyword without its value at the end of the line is ignored.
      {"go depth", -1, 0, -1.0, -1.0, -1.0},
      {"go wtime 3000 movetime", -1, 0, 3.0, -1.0, -1.0},
  };
  for (const ParseCase& c : cases) {
    const GoLimits limits = Parse_go(c.line);
    EXPECT_EQ(limits.depth, c.depth) << c.line;
    EXPECT_EQ(limits.infinite, c.infinite) << c.line;
    EXPECT_DOUBLE_EQ(limits.white_time, c.white_time) << c.line;
    EXPECT_DOUBLE_EQ(limits.black_time, c.black_time) << c.line;
    EXPECT_DOUBLE_EQ(limits.move_time, c.move_time) << c.line;
  }
}

}  // namespace
