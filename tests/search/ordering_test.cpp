// Capture sorting and the killer moves.
#include "search/ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_fixtures.h"

namespace {

// A list of the given moves (distinct words 1, 2, ...) with their scores.
MoveList List_of(const std::vector<std::int32_t>& scores, int capture_count) {
  MoveList list{};
  for (std::size_t i = 0; i < scores.size(); ++i) {
    list.move[i] = static_cast<Move>(i + 1);
    list.score[i] = scores[i];
  }
  list.capture_count = capture_count;
  list.move_count = static_cast<std::int32_t>(scores.size());
  return list;
}

std::vector<Move> Moves(const MoveList& list) { return {list.move, list.move + list.move_count}; }

TEST(SortMoves, ExchangeSortOfTheCapturePartOnly) {
  struct Case {
    std::vector<std::int32_t> scores;
    int capture_count;
    std::vector<Move> order;
  };
  const Case cases[] = {
      {{9, 9, 19}, 3, {3, 2, 1}},  // equal scores change places through a swap
      {{5, 3, 5, 7}, 4, {4, 3, 1, 2}},
      {{1, 5, 9, 20}, 2, {2, 1, 3, 4}},  // the quiet part keeps its order
      {{1, 5, 9}, 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    MoveList list = List_of(c.scores, c.capture_count);
    Sort_moves(list);
    EXPECT_EQ(Moves(list), c.order);
    for (int i = 0; i < list.move_count; ++i) EXPECT_EQ(list.score[i], c.scores[list.move[i] - 1]) << "score travels";
  }
}

// The passes run one at a time, as the quiescence search runs them, against
// the whole sort: the same list after every pass, on lists with many equal
// scores (whose places depend on each exchange) and a quiet part.
TEST(SortMoves, PassByPassAsTheWholeSort) {
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (int round = 0; round < 2000; ++round) {
    const int size = static_cast<int>(next(40));
    const int captures = size == 0 ? 0 : static_cast<int>(next(static_cast<std::uint32_t>(size) + 1));
    std::vector<std::int32_t> scores(static_cast<std::size_t>(size));
    const std::uint32_t spread = 1 + next(round % 2 == 0 ? 4 : 70);  // few distinct scores, or many
    for (std::int32_t& score : scores) score = static_cast<std::int32_t>(next(spread)) - 2;
    MoveList whole = List_of(scores, captures);
    MoveList passes = whole;
    Sort_moves(whole);
    for (int i = 0; i < captures; ++i) {
      Sort_pass(passes, i);
      ASSERT_EQ(passes.move[i], whole.move[i]) << "round " << round << " entry " << i;
    }
    ASSERT_EQ(Moves(passes), Moves(whole)) << "round " << round;
    for (int i = 0; i < size; ++i) ASSERT_EQ(passes.score[i], whole.score[i]) << "round " << round;
  }
}

TEST(Killers, NewestFirstAndNoDuplicate) {
  Killers killers;
  Clear_killers(killers);
  Save_killer(killers, 4, 1);
  Save_killer(killers, 4, 2);
  Save_killer(killers, 4, 1);
  EXPECT_EQ(killers.first[4], 1u);
  EXPECT_EQ(killers.second[4], 2u);
  Save_killer(killers, 4, 1);  // already the newest: nothing changes
  EXPECT_EQ(killers.first[4], 1u);
  EXPECT_EQ(killers.second[4], 2u);
  EXPECT_EQ(killers.first[3], 0u);
  Clear_killers(killers);
  EXPECT_EQ(killers.first[4], 0u);
  EXPECT_EQ(killers.second[4], 0u);
}

TEST(Killers, BroughtForwardByShifts) {
  struct Case {
    const char* name;
    Move killer1, killer2;
    int start;
    std::vector<Move> order;
  };
  const Case cases[] = {
      {"both", 5, 7, 1, {1, 5, 7, 2, 3, 4, 6, 8}},
      {"only the second, at 7", 99, 8, 1, {1, 2, 8, 3, 4, 5, 6, 7}},
      {"no captures: from the front", 5, 7, 0, {5, 7, 1, 2, 3, 4, 6, 8}},
      {"a killer before its place is not found", 1, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"already in place", 2, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"none", 0, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    MoveList list = List_of({10, 20, 30, 40, 50, 60, 70, 80}, 1);
    Killers_first(list, c.start, c.killer1, c.killer2);
    EXPECT_EQ(Moves(list), c.order) << c.name;
    for (int i = 0; i < list.move_count; ++i) EXPECT_EQ(list.score[i], static_cast<std::int32_t>(list.move[i] * 10));
  }
}

// Every move the picker hands out, in order, until it answers 0.
template <Colour C>
std::vector<Move> Picked(const Board& board, bool in_check, const MoveOrder& order, bool narrow = false) {
  MovePicker<C> picker(board, in_check, order, Guard_king<C>(board, in_check), narrow);
  std::vector<Move> moves;
  for (Move m = picker.Next(); m; m = picker.Next()) moves.push_back(m);
  return moves;
}

// The picker's moves against the whole list of Order_moves, one move at a
// time (so that it is also stopped before the quiet part, where a cut-off
// leaves it), less those that cannot answer a check; the place from which its
// moves are late and the first move. Narrowed, the same moves; and the list
// of Order_answers is the whole list less the quiet moves it may leave out.
template <Colour C>
void Compare_orders(const Board& board, const MoveOrder& order, const std::string& where) {
  const bool in_check = King_attacked<C>(board) != 0;
  const KingGuard guard = Guard_king<C>(board, in_check);
  MoveList whole;
  Order_moves<C>(board, whole, in_check, order);
  std::vector<Move> answering, kept;
  MovePicker<C> picker(board, in_check, order, guard, false);
  for (int i = 0; i < whole.move_count; ++i) {
    const Move m = whole.move[i];
    if (!(in_check && Move_type(m) == MOVE_QUIET && Ignores_check(guard, m))) kept.push_back(m);
    if (Ignores_check(guard, m)) continue;
    answering.push_back(m);
    ASSERT_EQ(picker.Next(), m) << where << " at " << i;
    ASSERT_EQ(picker.First(), i == 0) << where << " at " << i;
    ASSERT_EQ(picker.Late(), i + 1 > whole.capture_count + 3) << where << " at " << i;
  }
  ASSERT_EQ(picker.Next(), 0u) << where;
  ASSERT_EQ(Picked<C>(board, in_check, order, true), answering) << where << ", narrowed";
  if (in_check) {
    MoveList answers;
    Order_answers<C>(board, answers, order, guard);
    ASSERT_EQ(Moves(answers), kept) << where << ", Order_answers";
  }
}

// The picker's order against the whole list's, with the killers and the hash
// move taken from the position's own moves (captures, promotions, quiet moves,
// castlings), from elsewhere, or none; with and without captures and winning
// captures ahead of the killers' place; in check and not, the killers
// answering the check or not.
TEST(MovePicker, HandsOutTheWholeListInOrder) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
      "r3k2r/1P4P1/8/2pP4/8/8/1p4p1/R3K2R w KQkq c6",
      "4k3/8/8/8/8/8/q3K3/8 w - -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      "rnbqkbnr/ppp2ppp/8/1B1pp3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq -",  // check: blocks, a capture, king steps
      "r1bqkb1r/pppp1Npp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNBQK2R b KQkq -",
  };
  Move elsewhere = Make_move_word(0, MOVE_QUIET, Square("h1"), Square("h2"), ROOK);
  for (const char* fen : fens) {
    for (const std::string& f : {std::string(fen), Mirror_fen(fen)}) {
      std::vector<Board> positions;
      Collect_positions(Board_from(f), 2, positions);
      for (const Board& board : positions) {
        MoveList list;
        Generate_all_moves(board, list);
        std::vector<Move> words(list.move, list.move + list.move_count);
        words.push_back(elsewhere);
        const int n = static_cast<int>(words.size());
        std::vector<MoveOrder> orders{{0, 0, 0}};
        for (int j = 0; j < n; ++j) {
          const Move m = words[j];
          orders.push_back({m, 0, 0});
          orders.push_back({0, m, 0});
          orders.push_back({0, 0, m});
          orders.push_back({m, words[(j * 7 + 3) % n], words[(j * 13 + 5) % n]});
          orders.push_back({words[(j * 5 + 1) % n], m, m});
        }
        for (const MoveOrder& order : orders) {
          const std::string where = f + ", a position of the walk";
          if (board.colour_move == White) {
            Compare_orders<White>(board, order, where);
          } else {
            Compare_orders<Black>(board, order, where);
          }
          if (testing::Test::HasFailure()) return;
        }
        elsewhere = list.move[list.move_count - 1];
      }
    }
  }
}

// A side whose moves might not all fit in a list gets the whole list at once.
TEST(MovePicker, CrowdedSideGetsTheWholeList) {
  const Board board = Board_from("2QQQQQk/QQ5Q/Q6Q/Q3Q2Q/Q6Q/Q6Q/Q5Q1/KQQQQQQ1 w - -");
  const MoveOrder order{Make_move_word(0, MOVE_QUIET, Square("a2"), Square("a3"), QUEEN), 0, 0};
  MoveList whole;
  Order_moves<White>(board, whole, false, order);
  EXPECT_EQ(Picked<White>(board, false, order), std::vector<Move>(whole.move, whole.move + whole.move_count));
}

}  // namespace
