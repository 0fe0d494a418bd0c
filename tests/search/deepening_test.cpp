// The driver in-process: its set-up and what "go" counts.
#include "search/deepening.h"

#include <gtest/gtest.h>

#include "protocol/go.h"
#include "search_fixture.h"

namespace {

class DeepeningTest : public SearchTest {
 protected:
  // Runs "go" as the command loop does: on the engine's own search record.
  std::string Go(const char* line) {
    main_search.control.reads_input = false;
    testing::internal::CaptureStdout();
    Go_command(board, line);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(DeepeningTest, EveryGoCountsTheTablesAge) {
  Position("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  transposition_table.hash_age = 0;
  Go("go depth 2");
  Go("go depth 0");
  Go("go");
  EXPECT_EQ(transposition_table.hash_age, 3);
}

TEST_F(DeepeningTest, MaterialAndKeyAreTakenAfreshAtEveryGo) {
  Position("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  board.eval = 12345;  // a stale running total must not trip the self-checks
  board.hash_key ^= 99;
  const std::string out = Go("go depth 3");
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  EXPECT_EQ(board.eval, Material_balance(board));
  const std::uint64_t key = board.hash_key;
  Full_key(board);
  EXPECT_EQ(board.hash_key, key);
  EXPECT_EQ(main_search.path_keys[0], key);
}

TEST_F(DeepeningTest, TheBestMoveAndItsLineAgree) {
  Position("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  const std::string out = Go("go depth 4");
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  const PV_line& line = main_search.best_line;
  EXPECT_EQ(main_search.control.best_from, Move_from(line.move[0]));
  EXPECT_EQ(main_search.control.best_to, Move_to(line.move[0]));
  EXPECT_NE(out.find("\nbestmove " + Text_of(line.move[0]) + "\n"), std::string::npos) << out;
}

}  // namespace
