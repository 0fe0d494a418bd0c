// Perft's legal-move counter against the plain count (every generated move
// made, the king tested, the move taken back) at every node of small move
// trees from positions full of the cases the counter treats apart: pins on
// lines and diagonals, en passant that uncovers the king along the rank or
// takes a checking pawn, single and double checks, castling across attacked
// squares, promotions. Each position is also played with colours exchanged.
#include "legal_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_fixtures.h"
#include "eval/eval_tables.h"

namespace {

struct TreeCase {
  const char* name;
  const char* fen;
  int depth;  // plies of the tree whose every node is compared
};

const TreeCase tree_cases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 3},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3},
    // Pawns on the king's rank, with en passant that would leave it to the rook.
    {"rank_pins", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4},
    {"promotions_and_checks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 3},
    {"promotion_by_capture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", 3},
    {"open_middle_game", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -", 3},
    // Taking en passant would open the rank between the king and the rook.
    {"en_passant_rank_pin", "8/8/8/K2pP2r/8/8/8/7k w - d6", 4},
    // The pawn that double-stepped gives check; taking it en passant answers it.
    {"en_passant_takes_checker", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3", 4},
    // A knight checks (a record may say so): en passant does not answer it.
    {"en_passant_under_knight_check", "4k3/8/3N4/8/3Pp3/8/8/4K3 b - d3", 3},
    // A pawn pinned on a diagonal may take en passant along it, not off it.
    {"en_passant_along_pin", "1b2k3/8/8/3pP3/8/8/7K/8 w - d6", 4},
    {"en_passant_off_pin", "7b/4k3/8/3pP3/8/8/8/K7 w - d6", 4},
    // A pinned pawn may take its pinner, not step; a pinned knight never moves.
    {"pinned_pawn_and_knight", "4k3/8/8/8/1b2r3/2P5/4N3/4K3 w - -", 4},
    // Queen and knight check at once: only the king moves.
    {"double_check", "r3k2r/8/8/8/8/5n2/4q3/R3K2R w KQkq -", 3},
    // A bishop covers f1: no king-side castling; a rook on b1's file leaves
    // queen-side castling open (the king does not cross b1).
    {"castling_through_attack", "1r2k2r/8/8/8/8/8/6b1/R3K2R w KQk -", 3},
    {"promotion_race", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -", 4},
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

// The plain count: each generated move made and kept when the king is safe.
template <Colour C>
int Count_by_making(Board& board) {
  MoveList list;
  Generate_captures<C>(board, list);
  Generate_moves<C>(board, list);
  int count = 0;
  for (int i = 0; i < list.move_count; ++i) {
    UndoInfo undo;
    if (Make_legal_move<C>(board, undo, list.move[i])) {
      ++count;
      Unmake_move<C>(board, undo, list.move[i]);
    }
  }
  return count;
}

// Compares the two counts at every node `depth` plies deep and above; returns
// the number of nodes compared, stopping at the first difference. `path`
// holds the moves from the root, for the message.
template <Colour C>
int Compare_tree(Board& board, int depth, std::vector<Move>& path) {
  constexpr Colour them = C == White ? Black : White;
  const int expected = Count_by_making<C>(board);
  const int found = Count_legal_moves<C>(board);
  if (found != expected) {
    std::string moves;
    for (const Move m : path) moves += " " + Text_of(m);
    ADD_FAILURE() << "after" << (moves.empty() ? " no move" : moves) << ": counted " << found << " legal moves, made "
                  << expected;
    return -1;
  }
  int nodes = 1;
  if (depth == 0) return nodes;
  MoveList list;
  Generate_captures<C>(board, list);
  Generate_moves<C>(board, list);
  for (int i = 0; i < list.move_count; ++i) {
    UndoInfo undo;
    if (!Make_legal_move<C>(board, undo, list.move[i])) continue;
    path.push_back(list.move[i]);
    const int below = Compare_tree<them>(board, depth - 1, path);
    path.pop_back();
    Unmake_move<C>(board, undo, list.move[i]);
    if (below < 0) return -1;
    nodes += below;
  }
  return nodes;
}

class LegalCount : public ::testing::TestWithParam<TreeCase> {};

}  // namespace

TEST_P(LegalCount, EqualsMadeMovesAtEveryNode) {
  const TreeCase& c = GetParam();
  Init_eval_tables();
  for (const std::string& fen : {std::string(c.fen), Mirror_fen(c.fen)}) {
    SCOPED_TRACE(fen);
    ASSERT_EQ(Fen_problem(fen), "");
    Board board = Board_from(fen);
    std::vector<Move> path;
    const int nodes = board.colour_move == White ? Compare_tree<White>(board, c.depth, path)
                                                 : Compare_tree<Black>(board, c.depth, path);
    EXPECT_GT(nodes, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, LegalCount, ::testing::ValuesIn(tree_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });
