// The alpha-beta search's rules, node by node.
#include "search/alpha_beta.h"

#include <gtest/gtest.h>

#include "search/quiesce.h"
#include "search/root.h"
#include "search_fixture.h"

namespace {

// Adds two helpers to SearchTest: one calls the search on the fixture's board, and one looks a key
// up in the fixture's table.
class AlphaBetaTest : public SearchTest {
 protected:
  // Calls the Alpha_beta template instance for the side to move. The integer flags default to a
  // quiet previous move, not on the principal variation, not in check and with no null move above.
  // Each case therefore names only what differs, and a non-zero value becomes true in the Node.
  std::int32_t Value(std::int32_t alpha, std::int32_t beta, int depth, int ply, int prev_type = MOVE_QUIET, int pv = 0,
                     int in_check = 0, int null_done = 0) {
    const Node node{depth, ply, prev_type, pv != 0, in_check != 0, null_done != 0};
    return board.colour_move == White ? Alpha_beta<White>(search, board, alpha, beta, node)
                                      : Alpha_beta<Black>(search, board, alpha, beta, node);
  }
  bool Table_holds(std::uint64_t key) const {
    // The slot is chosen by masking the key with hash_mask, and the whole key is then compared. A
    // false result therefore means either an empty slot or a slot holding another position.
    return transposition_table.hash_table[key & transposition_table.hash_mask].key == key;
  }
};

// The expected scores are 1,000,000 less 1,000 per ply, signed for White. White mated at ply 3
// gives -997,000, and Black mated at ply 2 gives +998,000.
TEST_F(AlphaBetaTest, MatesScoreByPlyStalemateIsZero) {
  struct Case {
    const char* fen;
    int ply;
    std::int32_t value;
  };
  const Case cases[] = {
      {"6k1/5ppp/8/8/8/8/5PPP/3r2K1 w - - 0 1", 3, -997000},  // White mated at ply 3
      {"3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 2, 998000},   // Black mated at ply 2
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 2, 0},               // stalemate
  };
  for (const Case& c : cases) {
    Position(c.fen, c.ply);
    // Gives each ply before the node a distinct non-zero move, so that a best_line.length equal to
    // c.ply shows the path down to the node was copied into the best line.
    for (int i = 0; i < c.ply; ++i) search.current_line[i] = static_cast<Move>(i + 1);
    EXPECT_EQ(Value(-NO_VALUE, NO_VALUE, c.ply + 2, c.ply, MOVE_QUIET, 1, 1), c.value) << c.fen;
    EXPECT_EQ(search.best_line.length, c.ply);
    EXPECT_EQ(search.best_line.score_move, c.value);
    EXPECT_FALSE(Table_holds(board.hash_key)) << "nothing is stored for a node without moves";
  }
}

// Putting the board's own key at path_keys[0] makes the node at ply 4 repeat the root position.
// The draw score 0 must then come back with no node counted.
TEST_F(AlphaBetaTest, ARepetitionIsADrawBeforeTheTableIsAsked) {
  Position("4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 4);
  search.path_keys[0] = board.hash_key;
  for (int i = 0; i < 4; ++i) search.current_line[i] = static_cast<Move>(i + 1);
  EXPECT_EQ(Value(-NO_VALUE, NO_VALUE, 8, 4, MOVE_QUIET, 1), 0);
  EXPECT_EQ(search.best_line.length, 4);
  EXPECT_EQ(search.best_line.score_move, 0);
  EXPECT_EQ(control.nodes, 0u);
}

TEST_F(AlphaBetaTest, AStoppedSearchReturnsZeroAndTouchesNothing) {
  for (const char* fen : {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "r3k3/8/8/8/8/8/8/4K3 b - - 0 1"}) {
    Position(fen, 1);
    const Board before = board;
    // The stop flag is raised before the call, and the ply 1 killer is zeroed, so that any stored
    // killer would show.
    control.stop = 1;
    search.killers.first[1] = 0;
    EXPECT_EQ(Value(-NO_VALUE, NO_VALUE, 4, 1), 0);
    EXPECT_EQ(control.nodes, 0u);
    EXPECT_FALSE(Table_holds(board.hash_key));
    EXPECT_EQ(search.killers.first[1], 0u);
    EXPECT_EQ(Differences(before), "");
  }
}

// Each case changes one condition from a base that allows the null move. By the case names, r is
// the depth less one: depth 3 gives r = 2 and may pass, while depth 2 gives r = 1 and may not.
TEST_F(AlphaBetaTest, NullMoveConditions) {
  // White is a queen up: passing still beats a beta of 0, so a node that may
  // try the null move returns before making a move of its own.
  struct Case {
    const char* name;
    int prev_type, pv, in_check, null_done, depth;
    bool null_cut;
  };
  const Case cases[] = {
      {"r = 2 may pass", MOVE_QUIET, 0, 0, 0, 3, true},
      {"r = 5 may pass", MOVE_QUIET, 0, 0, 0, 6, true},
      {"r = 1 may not", MOVE_QUIET, 0, 0, 0, 2, false},
      {"not on the principal variation", MOVE_QUIET, 1, 0, 0, 3, false},
      {"not after an ordinary capture", MOVE_CAPTURE, 0, 0, 0, 3, false},
      {"after an en-passant capture it may", MOVE_EN_PASSANT, 0, 0, 0, 3, true},
      {"not in check", MOVE_QUIET, 0, 1, 0, 3, false},
      {"not below another null move", MOVE_QUIET, 0, 0, 1, 3, false},
  };
  for (const Case& c : cases) {
    Position("3qk3/8/8/8/8/8/PPP5/2QQK3 w - - 0 1", 1);
    const Board before = board;
    // A null window at beta 0 at ply 1. Passing with a queen up already scores at least 0.
    const std::int32_t v = Value(-1, 0, c.depth, 1, c.prev_type, c.pv, c.in_check, c.null_done);
    EXPECT_GE(v, 0) << c.name;
    // A null-move cut returns before any move of the node is made, so the node count stays 0
    // exactly when the cut is expected.
    EXPECT_EQ(control.nodes == 0, c.null_cut) << c.name;
    EXPECT_EQ(Differences(before), "") << c.name;
  }
  // From six plies left the pass is verified, and a verified pass returns beta exactly.
  Position("3qk3/8/8/8/8/8/PPP5/2QQK3 w - - 0 1", 1);
  // Depth 7 is the first depth that verifies the pass. The score is exactly beta, and the
  // verification search is counted in the nodes.
  EXPECT_EQ(Value(-1, 0, 7, 1), 0);
  EXPECT_GT(control.nodes, 0u) << "the verification's nodes are counted";
}

TEST_F(AlphaBetaTest, KillersComeFromCutoffsButNotOrdinaryCaptures) {
  // The first move tried reaches any beta: Rxa8 (a capture) in the first
  // position, a7-a8=Q (a promotion) in the second.
  Position("r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", 1);
  // null_done is set so that no pass can cut first. Against a beta of -NO_VALUE + 1, the first
  // real move must cause the cut-off.
  Value(-NO_VALUE, -NO_VALUE + 1, 2, 1, MOVE_QUIET, 0, 0, 1);
  // A cut-off by a capture stores no killer but still writes the table entry.
  EXPECT_EQ(search.killers.first[1], 0u);
  EXPECT_TRUE(Table_holds(board.hash_key));
  Position("4k3/P7/8/8/8/8/8/4K3 w - - 0 1", 1);
  Value(-NO_VALUE, -NO_VALUE + 1, 2, 1, MOVE_QUIET, 0, 0, 1);
  EXPECT_EQ(Move_type(search.killers.first[1]), MOVE_PROMOTION + QUEEN);
}

TEST_F(AlphaBetaTest, PliesBeyondTheArraysGoToTheHorizon) {
  // A ply past MAX_SEARCH_PLY sends even depth 200 straight to the quiescence search.
  Position("4k3/8/8/8/8/8/p7/R3K3 w - - 0 1", MAX_SEARCH_PLY + 1);
  const std::uint64_t before = search.totals.quiesce_nodes;
  const std::int32_t v = Value(-NO_VALUE, NO_VALUE, 200, MAX_SEARCH_PLY + 1, MOVE_QUIET, 1);
  // Exactly one quiescence node and no alpha-beta node: the value is the static evaluation plus
  // the board's running material total.
  EXPECT_EQ(v, Evaluate(board) + board.eval);
  EXPECT_EQ(search.totals.quiesce_nodes - before, 1u);
  EXPECT_EQ(control.nodes, 0u);
}

TEST_F(AlphaBetaTest, RootScoresIllegalMovesLastAndCountsOnlyLegalOnes) {
  // The e2 bishop is pinned: its moves leave the king in check.
  Position("4r2k/8/8/8/8/8/4B3/4K3 w - - 0 1");
  MoveList list;
  Generate_all_moves(board, list);
  // Root_search writes its info lines to standard output; they are captured to look for currmove
  // lines.
  testing::internal::CaptureStdout();
  const std::int32_t v = Root_search<White>(search, board, list, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  int illegal = 0;
  for (int i = 0; i < list.move_count; ++i)
    if (Moving_piece(list.move[i]) == BISHOP) {
      // Each of the pinned bishop's moves is scored -1,000,000 and is never announced as currmove.
      EXPECT_EQ(list.score[i], -1000000);
      EXPECT_EQ(out.find("currmove " + Text_of(list.move[i])), std::string::npos);
      ++illegal;
    }
  // From e2 the bishop reaches d1, f1, d3, c4, b5, a6, f3, g4 and h5, which makes nine moves.
  EXPECT_EQ(illegal, 9);
  // At depth 1, each legal move counts one node, and the illegal moves count none.
  EXPECT_EQ(control.nodes, static_cast<std::uint64_t>(list.move_count - illegal));
  EXPECT_EQ(search.best_line.score_move, v);
  EXPECT_EQ(Move_from(search.best_line.move[0]), control.best_from);
  EXPECT_EQ(control.iteration_depth, 1);
}

TEST_F(AlphaBetaTest, AStopInsideTheQuiescenceSearchReachesNoTableKillerOrBestMove) {
  Position(kQueenSwarm);
  MoveList list;
  Generate_all_moves(board, list);
  // Set to 99 beforehand, so that unchanged values show no best move was recorded.
  control.best_from = 99;
  control.best_to = 99;
  // The first quiescence node looks at the clock and finds the iteration over.
  control.quiesce_count = QUIESCE_POLL_INTERVAL;
  Overrun_the_clock();
  testing::internal::CaptureStdout();
  const std::int32_t v = Root_search<Black>(search, board, list, 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(control.stop, 1);
  // The stop came before any root move finished, so the root keeps its initial NO_VALUE.
  EXPECT_EQ(v, NO_VALUE) << "no root move was searched to its end";
  EXPECT_EQ(control.best_from, 99);
  EXPECT_EQ(control.best_to, 99);
  // Every slot of the table and every killer entry at every ply must still be empty.
  for (std::uint64_t s = 0; s <= transposition_table.hash_mask; ++s)
    ASSERT_EQ(transposition_table.hash_table[s].key, 0u) << "slot " << s;
  for (int ply = 0; ply < KILLER_PLIES; ++ply) {
    ASSERT_EQ(search.killers.first[ply], 0u) << "ply " << ply;
    ASSERT_EQ(search.killers.second[ply], 0u) << "ply " << ply;
  }
}

}  // namespace
