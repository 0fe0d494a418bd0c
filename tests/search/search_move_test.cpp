// The searches' make and unmake: after every move the key, the path's key and
// the running sums agree with those counted afresh, and taking the move back
// puts everything as it was.
#include "search/search_move.h"

#include <gtest/gtest.h>

#include "search_fixture.h"

namespace {

class SearchMoveTest : public SearchTest {
 protected:
  // Every legal move to `depth`, made and taken back by the search's pair,
  // checked on the way; the number of moves made.
  template <Colour C>
  int Walk(int depth, int ply) {
    constexpr Colour them = C == White ? Black : White;
    MoveList list;
    Generate_all_moves(board, list);
    const KingGuard guard = Guard_king<C>(board, King_attacked<C>(board) != 0);
    const NodeState saved = Node_state(search, board);
    const Board before = board;
    int made = 0;
    for (int i = 0; i < list.move_count; ++i) {
      const Move m = list.move[i];
      UndoInfo undo;
      if (!Search_make<C>(search, board, undo, m, ply, guard)) {
        EXPECT_EQ(Differences(before), "") << "refused " << Text_of(m);
        continue;
      }
      ++made;
      Board fresh = board;
      Full_key(fresh);
      EXPECT_EQ(board.hash_key, fresh.hash_key) << Text_of(m);
      EXPECT_EQ(search.path_keys[ply + 1], board.hash_key) << Text_of(m);
      const RunningEval counted = Running_eval_of(board);
      EXPECT_EQ(search.running_eval.placement, counted.placement) << Text_of(m);
      EXPECT_EQ(search.running_eval.white_phase, counted.white_phase) << Text_of(m);
      EXPECT_EQ(search.running_eval.black_phase, counted.black_phase) << Text_of(m);
      EXPECT_EQ(board.eval, Material_balance(board)) << Text_of(m);
      if (depth > 1) made += Walk<them>(depth - 1, ply + 1);
      Search_unmake<C>(search, board, undo, m, saved);
      EXPECT_EQ(Differences(before), "") << "after " << Text_of(m);
      EXPECT_EQ(search.running_eval.placement, saved.running.placement) << Text_of(m);
      if (testing::Test::HasFailure()) return made;
    }
    return made;
  }

  // Every move of the capture part (captures, en passant, promotions) to
  // `depth`, made and taken back by the quiescence search's pair: the board
  // as Make_move leaves it, the running sums as counted afresh, and everything
  // as it was afterwards; the number of moves made.
  template <Colour C>
  int Capture_walk(int depth) {
    constexpr Colour them = C == White ? Black : White;
    MoveList list;
    Generate_captures<C>(board, list);
    const NodeState saved = Node_state(search, board);
    const Board before = board;
    int made = 0;
    for (int i = 0; i < list.capture_count; ++i) {
      const Move m = list.move[i];
      if (Captured_piece(m) == KING) continue;  // the search ends the line before such a move
      Board plain = board;
      UndoInfo plain_undo, undo;
      Make_move<C>(plain, plain_undo, m);
      Search_make_capture<C>(search, board, undo, m);
      ++made;
      EXPECT_EQ(Differences(plain), "") << Text_of(m);
      const RunningEval counted = Running_eval_of(board);
      EXPECT_EQ(search.running_eval.placement, counted.placement) << Text_of(m);
      EXPECT_EQ(search.running_eval.white_phase, counted.white_phase) << Text_of(m);
      EXPECT_EQ(search.running_eval.black_phase, counted.black_phase) << Text_of(m);
      if (depth > 1) made += Capture_walk<them>(depth - 1);
      Search_unmake_capture<C>(search, board, undo, m, saved);
      EXPECT_EQ(Differences(before), "") << "after " << Text_of(m);
      EXPECT_EQ(search.running_eval.placement, saved.running.placement) << Text_of(m);
      EXPECT_EQ(search.running_eval.white_phase, saved.running.white_phase) << Text_of(m);
      EXPECT_EQ(search.running_eval.black_phase, saved.running.black_phase) << Text_of(m);
      if (testing::Test::HasFailure()) return made;
    }
    return made;
  }

  template <Colour C>
  void Pass_and_back() {
    const Board before = board;
    const NullUndo undo = Search_make_null<C>(board);
    Board fresh = board;
    Full_key(fresh);
    EXPECT_EQ(board.hash_key, fresh.hash_key);
    EXPECT_EQ(board.colour_move, C == White ? Black : White);
    EXPECT_EQ(board.taking_passage_yes, 0);
    Search_unmake_null<C>(board, undo);
    EXPECT_EQ(Differences(before), "");
  }
};

// Castling, en passant, promotions with and without captures, and checks.
constexpr const char* walk_fens[] = {
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "n1n1k3/1P1P4/8/2pP4/8/8/1p1p4/N1N1K3 w - c6 0 1",  // promotions taking knights, en passant
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
};

TEST_F(SearchMoveTest, KeysPathAndRunningSumsFollowEveryMove) {
  for (const char* fen : walk_fens) {
    for (const std::string& f : {std::string(fen), Mirror_fen(fen)}) {
      Position(f);
      const int made = board.colour_move == White ? Walk<White>(2, 0) : Walk<Black>(2, 0);
      EXPECT_GT(made, 20) << f;
      if (HasFailure()) return;
    }
  }
}

// The quiescence search's captures, plain ones and the others, three plies deep.
TEST_F(SearchMoveTest, CapturesOfTheQuiescenceSearchMadeAndTakenBack) {
  for (const char* fen : walk_fens) {
    for (const std::string& f : {std::string(fen), Mirror_fen(fen)}) {
      Position(f);
      const int made = board.colour_move == White ? Capture_walk<White>(3) : Capture_walk<Black>(3);
      EXPECT_GT(made, 20) << f;
      if (HasFailure()) return;
    }
  }
}

TEST_F(SearchMoveTest, TheNullMovePassesWithTheEnPassantStateAndKey) {
  for (const char* fen :
       {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
        "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 2", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"}) {
    Position(fen);
    if (board.colour_move == White) {
      Pass_and_back<White>();
    } else {
      Pass_and_back<Black>();
    }
  }
}

}  // namespace
