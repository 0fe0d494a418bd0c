#include "board/movegen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/make_move_inline.h"
#include "board_fixtures.h"

namespace {

const std::string start_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

int Index_of(const MoveList& list, Move m) {
  for (int i = 0; i < list.move_count; ++i)
    if (list.move[i] == m) return i;
  return -1;
}

}  // namespace

TEST(Generation, StartPositionOrderForBothColours) {
  const std::vector<std::string> white = {"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4", "b2b3",
                                          "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
                                          "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
  const std::vector<std::string> black = {"b8a6", "b8c6", "g8f6", "g8h6", "a7a5", "a7a6", "b7b5",
                                          "b7b6", "c7c5", "c7c6", "d7d5", "d7d6", "e7e5", "e7e6",
                                          "f7f5", "f7f6", "g7g5", "g7g6", "h7h5", "h7h6"};
  Board board = Board_from(start_fen);
  MoveList list;
  Generate_captures_white(board, list);
  EXPECT_EQ(list.capture_count, 0);
  EXPECT_EQ(list.move_count, 0);
  Generate_moves_white(board, list);
  EXPECT_EQ(list.capture_count, 0);
  EXPECT_EQ(list.move_count, 20);
  EXPECT_EQ(Move_texts(board), white);
  board.colour_move = Black;
  EXPECT_EQ(Move_texts(board), black);
}

TEST(Generation, PieceAndRayOrder) {
  // Quiet moves: king, queens, rooks, bishops, knights, pawns; along a ray in rising square order.
  const Board board = Board_from("k7/8/8/8/8/8/8/1N2K2R w - -");
  const std::vector<std::string> expected = {"e1d1", "e1f1", "e1d2", "e1e2", "e1f2",                  // king
                                             "h1h2", "h1h3", "h1h4", "h1h5", "h1h6", "h1h7", "h1h8",  // rook up
                                             "h1f1", "h1g1",                                          // rook left
                                             "b1d2", "b1a3", "b1c3"};
  EXPECT_EQ(Move_texts(board), expected);
}

TEST(Generation, PromotionsAndCapturePromotions) {
  const Board board = Board_from("3r3k/4P3/8/8/8/8/8/K7 w - -");
  MoveList list;
  Generate_captures_white(board, list);
  ASSERT_EQ(list.capture_count, 8);
  ASSERT_EQ(list.move_count, 8);
  EXPECT_EQ(list.move[0], 0x01F343C0u);  // e7-e8 queen
  const int types[8] = {15, 14, 13, 12, 25, 24, 23, 22};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Move_type(list.move[i]), types[i]);
    EXPECT_EQ(list.score[i], types[i]);
    EXPECT_EQ(Captured_piece(list.move[i]), i < 4 ? 0 : ROOK);
    EXPECT_EQ(Move_to(list.move[i]), i < 4 ? Square("e8") : Square("d8"));
    EXPECT_EQ(Moving_piece(list.move[i]), PAWN);
  }
  // Blocked and with nothing to take, the pawn has no move at all.
  const Board blocked = Board_from("4n2k/4P3/8/8/8/8/8/K7 w - -");
  for (const std::string& m : Move_texts(blocked)) EXPECT_NE(m.substr(0, 2), "e7");
}

TEST(Generation, BlackPromotionsAndPawnStepOrder) {
  const Board board = Board_from("k7/8/8/8/8/8/p6p/K5R1 b - -");
  const std::vector<std::string> texts = Move_texts(board);
  // The a2 pawn is blocked by the king on a1; h2 promotes ahead, then takes on g1.
  const std::vector<std::string> captures(texts.begin(), texts.begin() + 8);
  EXPECT_EQ(captures,
            (std::vector<std::string>{"h2h1q", "h2h1r", "h2h1b", "h2h1n", "h2g1q", "h2g1r", "h2g1b", "h2g1n"}));
  // A black pawn's double step comes before its single step.
  const std::vector<std::string> steps = Move_texts(Board_from("4k3/3p4/8/8/8/8/8/4K3 b - -"));
  EXPECT_EQ(std::vector<std::string>(steps.end() - 2, steps.end()), (std::vector<std::string>{"d7d5", "d7d6"}));
}

TEST(Generation, CaptureWordsAndScores) {
  const Board board = Board_from("4k3/8/8/3n4/4P3/8/8/4K3 w - -");
  MoveList list;
  Generate_captures_white(board, list);
  ASSERT_EQ(list.capture_count, 1);
  EXPECT_EQ(Captured_piece(list.move[0]), KNIGHT);
  EXPECT_EQ(Move_type(list.move[0]), MOVE_CAPTURE);
  EXPECT_EQ(Moving_piece(list.move[0]), PAWN);
  EXPECT_EQ(list.score[0], 19);
  // The king can be taken whenever the board allows: pawn takes king scores 59, king takes king 54.
  const Board king_en_prise = Board_from("8/8/8/3k4/2PK4/8/8/8 w - -");
  Generate_captures_white(king_en_prise, list);
  std::vector<int> scores(list.score, list.score + list.move_count);
  EXPECT_EQ(scores, (std::vector<int>{59, 54}));
}

TEST(Generation, EnPassantBothNeighbours) {
  // After ...d7-d5 with white pawns on c5 and e5.
  const Board board = Board_from("4k3/8/8/2PpP3/8/8/8/4K3 w - d6");
  ASSERT_EQ(board.taking_passage_yes, 1);
  MoveList list;
  Generate_captures_white(board, list);
  ASSERT_EQ(list.capture_count, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Move_type(list.move[i]), MOVE_EN_PASSANT);
    EXPECT_EQ(Captured_piece(list.move[i]), PAWN);
    EXPECT_EQ(list.score[i], 5);
  }
  EXPECT_EQ(Text_of(list.move[0]), "c5d6");
  EXPECT_EQ(Text_of(list.move[1]), "e5d6");
  // A pawn on the a-file never takes onto the h-file (a5 and h6 are 15 apart, not 7 or 9).
  const Board edge = Board_from("4k3/8/8/P6p/8/8/8/4K3 w - h6");
  Generate_captures_white(edge, list);
  EXPECT_EQ(list.capture_count, 0);
  const Board black_edge = Board_from("4k3/8/8/8/p6P/8/8/4K3 b - h3");
  Generate_captures_black(black_edge, list);
  EXPECT_EQ(list.capture_count, 0);
}

TEST(Generation, SliderCapturesOnlyTheNearestPiece) {
  // The bishop's own pawn on c3 stands between it and the black rook on a5.
  const Board board = Board_from("4k3/8/8/r7/8/2P5/3B4/4K3 w - -");
  MoveList list;
  Generate_captures_white(board, list);
  EXPECT_EQ(list.capture_count, 0);
  const Board open = Board_from("4k3/8/8/r7/8/8/3B4/4K3 w - -");
  Generate_captures_white(open, list);
  ASSERT_EQ(list.capture_count, 1);
  EXPECT_EQ(Text_of(list.move[0]), "d2a5");
  EXPECT_EQ(list.score[0], 10 * ROOK - BISHOP);
}

TEST(Castling, WordsAndConditions) {
  constexpr Move white_king_side = 0x06184100, white_queen_side = 0x060840C0;
  constexpr Move black_king_side = 0x06FBC100, black_queen_side = 0x06EBC0C0;
  struct Case {
    const char* fen;
    Move castle;
    bool present;
  };
  const Case cases[] = {
      {"4k3/8/8/8/8/8/8/4K2R w K -", white_king_side, true},
      {"4k3/8/8/8/8/8/8/R3K3 w Q -", white_queen_side, true},
      {"r3k2r/8/8/8/8/8/8/4K3 b kq -", black_king_side, true},
      {"r3k2r/8/8/8/8/8/8/4K3 b kq -", black_queen_side, true},
      {"4k3/8/8/8/8/8/8/4K2R w - -", white_king_side, false},    // no right
      {"4k3/8/8/8/8/8/8/4K1NR w K -", white_king_side, false},   // g1 occupied
      {"4k3/8/8/8/8/3b4/8/4K2R w K -", white_king_side, false},  // bishop attacks f1
      {"4k3/8/8/8/8/8/8/4K2Rr w K -", white_king_side, true},    // a ninth square is passed over
      {"4k2r/8/8/8/8/8/8/4K2R w K -", white_king_side, true},    // rook attacks only h1
      {"4k3/8/8/8/8/8/8/1r2K3 w - -", white_queen_side, false},
      {"4k3/8/8/8/8/8/1r6/R3K3 w Q -", white_queen_side, true},    // b1 attacked only
      {"4k3/8/8/8/8/8/8/RN2K3 w Q -", white_queen_side, false},    // b1 occupied
      {"4k3/8/8/8/8/3n4/8/R3K3 w Q -", white_queen_side, false},   // king in check
      {"4k3/8/8/8/8/8/5p2/4K2R w K -", white_king_side, false},    // pawn attacks e1 and g1
      {"r3k2r/8/8/8/8/8/8/4K1R1 b kq -", black_king_side, false},  // rook on g1 attacks g8
      {"r3k2r/8/8/8/8/8/8/4K1R1 b kq -", black_queen_side, true},
  };
  for (const Case& c : cases) {
    const Board board = Board_from(c.fen);
    MoveList list;
    Generate_all_moves(board, list);
    const int index = Index_of(list, c.castle);
    EXPECT_EQ(index >= 0, c.present) << c.fen;
    if (index >= 0) {
      EXPECT_EQ(list.score[index], Move_type(c.castle)) << c.fen;
    }
  }
}

TEST(Castling, SquareAttackTestReportsTheAttacker) {
  struct Case {
    const char* fen;
    const char* square;
    int white, black;  // results of the white and the black test
  };
  const Case cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w - -", "f1", 0, 0},        {"4k3/8/8/8/8/8/8/r3K3 w - -", "c1", ROOK, 0},
      {"4k3/8/8/8/8/8/8/q3K3 w - -", "d1", QUEEN, 0},   {"4k3/8/8/8/8/3b4/8/4K3 w - -", "f1", BISHOP, 0},
      {"4k3/8/8/8/8/8/4n3/4K3 w - -", "g1", KNIGHT, 0}, {"4k3/8/8/8/8/8/6k1/4K3 w - -", "f1", KING, 0},
      {"4k3/8/8/8/8/8/2p5/4K3 w - -", "d1", PAWN, 0},   {"4k3/2P5/8/8/8/8/8/4K3 w - -", "d8", 0, PAWN},
      {"4k3/8/8/8/8/8/8/3RK3 w - -", "d8", 0, ROOK},    {"4k3/8/5N2/8/8/8/8/4K3 w - -", "g8", 0, KNIGHT},
  };
  for (const Case& c : cases) {
    const Board board = Board_from(c.fen);
    const int s = Square(c.square);
    if (s < 8) {
      EXPECT_EQ(Castling_square_attacked_white(board, s), c.white) << c.fen;
    } else {
      EXPECT_EQ(Castling_square_attacked_black(board, s), c.black) << c.fen;
    }
  }
}

TEST(Check, KingAttackedReportsTheFirstAttacker) {
  struct Case {
    const char* fen;
    int white, black;
  };
  const Case cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 0, 0},
      {"4q2k/8/8/8/8/8/8/4K3 w - -", QUEEN, 0},
      {"4q2k/8/8/8/4P3/8/8/4K3 w - -", 0, 0},
      {"4q2k/8/8/8/4p3/8/8/4K3 w - -", 0, 0},
      {"7k/8/8/8/1b6/8/8/4K3 w - -", BISHOP, 0},
      {"7k/8/8/8/1r6/8/8/4K3 w - -", 0, 0},
      {"7k/8/8/3p4/4K3/8/8/8 w - -", PAWN, 0},
      {"7k/8/8/5p2/4K3/8/8/8 w - -", PAWN, 0},
      {"7k/8/8/4p3/4K3/8/8/8 w - -", 0, 0},
      {"7k/8/8/8/4K3/3p4/8/8 w - -", 0, 0},
      {"7k/8/8/8/K6p/8/8/8 w - -", 0, 0},  // h4 is not a4 + 7
      {"4k3/8/5N2/8/8/8/8/K7 w - -", 0, KNIGHT},
      {"8/8/8/4k3/4K3/8/8/8 w - -", KING, KING},
      {"8/8/8/8/8/8/8/8 w - -", 0, 0},          // no kings: never in check
      {"7k/8/8/8/8/8/3p4/4K3 w - -", PAWN, 0},  // a king on its first rank meets pawns on the second
      {"4k3/3P4/8/8/8/8/8/K7 w - -", 0, PAWN},
      {"1k6/8/8/8/8/8/8/1R2K2r w - -", ROOK, ROOK},
      // Two attackers: the first ray in the order up, left, down, right, then
      // up-right, up-left, down-left, down-right names the piece.
      {"4r2k/8/8/8/8/8/8/q3K3 w - -", ROOK, 0},
      {"4q2k/8/8/8/8/8/8/r3K3 w - -", QUEEN, 0},
      {"7k/8/8/8/8/8/8/r3K2q w - -", ROOK, 0},
      {"7k/8/8/8/b7/8/8/4K2q w - -", QUEEN, 0},
      {"7k/8/8/q7/8/8/8/4K3 w - -", QUEEN, 0},
      {"7k/8/8/q7/7b/8/8/4K3 w - -", BISHOP, 0},
      {"k7/8/8/8/4K3/8/2b3q1/8 w - -", BISHOP, 0},
  };
  for (const Case& c : cases) {
    const Board board = Board_from(c.fen);
    EXPECT_EQ(King_attacked_white(board), c.white) << c.fen;
    EXPECT_EQ(King_attacked_black(board), c.black) << c.fen;
  }
}

namespace {

// Makes every move of every position of a walk `depth` plies deep and compares
// the guarded check test with the full one; counts the moves tried, those the
// guard let pass without a look at the board and those it turned down before
// the make (each of which must leave the king attacked). Every legal move's
// Gives_check must agree with a full look at the opponent's king. On the way,
// the quiet moves generated with the king's state told must be those
// generated without.
template <Colour C>
void Compare_check_tests(Board& board, int depth, int& moves, int& unlooked, int& ignored) {
  constexpr Colour them = C == White ? Black : White;
  MoveList list;
  Generate_captures<C>(board, list);
  Generate_moves<C>(board, list);
  const bool in_check = King_attacked<C>(board) != 0;
  const KingGuard guard = Guard_king<C>(board, in_check);
  MoveList told;
  Generate_captures<C>(board, told);
  Generate_moves<C>(board, told, in_check);
  ASSERT_EQ(told.move_count, list.move_count);
  for (int i = list.capture_count; i < list.move_count; ++i)
    ASSERT_EQ(told.move[i], list.move[i]) << Text_of(list.move[i]);
  for (int i = 0; i < list.move_count; ++i) {
    const Move m = list.move[i];
    UndoInfo undo;
    Make_move<C>(board, undo, m);
    const bool attacked = King_attacked<C>(board) != 0;
    ++moves;
    if (!(guard.risky & coord_bit[Move_from(m)])) ++unlooked;
    EXPECT_EQ(Leaves_king_attacked<C>(board, guard, m), attacked) << Text_of(m);
    if (Ignores_check(guard, m)) {
      ++ignored;
      EXPECT_TRUE(attacked) << Text_of(m);
    }
    if (!attacked) {
      EXPECT_EQ(Gives_check<C>(board, m), King_attacked<them>(board) != 0) << Text_of(m);
    }
    if (depth > 1 && !attacked) Compare_check_tests<them>(board, depth - 1, moves, unlooked, ignored);
    Unmake_move<C>(board, undo, m);
  }
}

}  // namespace

// Pins on lines and diagonals, a king that must not step along a checking
// line, en passant that opens a rank, check from every kind of piece, checks
// answered by a pinned piece, en passant and a promotion, double check.
TEST(Generation, GuardedCheckTestAgreesWithTheFullOne) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
      "8/8/8/K2pP2r/8/8/8/7k w - d6",   // taking en passant would open the fifth rank
      "8/8/8/8/k2Pp2Q/8/8/7K b - d3",   // the same for Black
      "8/5b2/8/3pP3/8/8/K7/7k w - d6",  // ... or a diagonal through the pawn taken
      "4k3/8/8/1b6/8/3N4/4K3/8 w - -",  // knight pinned by a bishop
      "4k3/4r3/8/8/8/4R3/4K3/8 w - -",  // rook pinned on the file, may move along it
      "4k3/8/8/8/8/8/q3K3/8 w - -",     // king in check along the rank it stands on
      "3k4/8/8/8/8/8/2n5/4K3 w - -",    // check by a knight
      "r3k2r/1P4P1/8/2pP4/8/8/1p4p1/R3K2R w KQkq c6",
      "8/8/8/2k5/3Pp3/8/8/4K3 b - d3",    // the pawn giving check taken en passant
      "4k3/8/8/8/1b6/8/3Rr3/4K3 w - -",   // a pinned rook could take the checker
      "1r2k3/P7/8/8/8/8/8/1K6 w - -",     // the checker taken by a promotion
      "r6K/1P6/8/8/8/8/8/4k3 w - -",      // the check blocked by a promotion
      "4k3/8/8/8/8/5n2/8/4K2r w - -",     // double check: only the king may move
      "4k3/8/8/8/8/8/3p4/4K3 w - -",      // check by a pawn beside the king
      "4k3/8/8/8/4N3/8/8/4R1K1 w - -",    // checks discovered by a knight's move
      "4k3/8/8/8/8/8/4K3/4R3 w - -",      // ... and by a king's step
      "4k3/8/8/1P6/B7/8/8/6K1 w - -",     // a pawn's step opens a bishop's diagonal
      "2k5/8/8/2Pp4/8/8/8/2R3K1 w - d6",  // a capture en passant opens the file
  };
  int ignored_in_all = 0;
  for (const char* fen : fens) {
    for (const std::string& f : {std::string(fen), Mirror_fen(fen)}) {
      Board board = Board_from(f);
      int moves = 0, unlooked = 0, ignored = 0;
      if (board.colour_move == White) {
        Compare_check_tests<White>(board, 3, moves, unlooked, ignored);
      } else {
        Compare_check_tests<Black>(board, 3, moves, unlooked, ignored);
      }
      EXPECT_GT(unlooked, 0) << f;  // the guard did spare some look-ups
      EXPECT_LT(unlooked, moves) << f;
      ignored_in_all += ignored;
    }
  }
  EXPECT_GT(ignored_in_all, 1000);  // moves turned down in check before the make
}

namespace {

Bitboard Squares(std::initializer_list<const char*> names) {
  Bitboard set = 0;
  for (const char* name : names) set |= coord_bit[Square(name)];
  return set;
}

}  // namespace

TEST(Generation, KingGuardMarksWhatNeedsALook) {
  struct Case {
    const char* fen;
    bool in_check;
    Bitboard risky;
    Bitboard answers;
  };
  const Bitboard all = ~Bitboard{0};
  const Case cases[] = {
      // In check every move gets a look; the other moves than the king's must
      // land on the checker or between it and the king.
      {"4k3/8/8/8/8/8/q3K3/8 w - -", true, all, Squares({"a2", "b2", "c2", "d2"})},
      {"3k4/8/8/8/8/8/2n5/4K3 w - -", true, all, Squares({"c2"})},  // a knight
      {"4k3/8/8/8/8/8/3p4/4K3 w - -", true, all, Squares({"d2"})},  // a pawn beside the king
      {"4k3/8/8/b7/8/8/8/4K3 w - -", true, all, Squares({"a5", "b4", "c3", "d2"})},
      {"4k3/8/8/8/8/5n2/8/4K2r w - -", true, all, 0},  // double check
      {"4k3/8/8/8/8/8/q7/8 w - -", false, 0, all},     // no king: nothing to expose
      // The bishop's diagonal through the pinned knight; the king's own moves.
      {"4k3/8/8/1b6/8/3N4/4K3/8 w - -", false, Squares({"e2", "d3", "c4", "b5", "a6"}), all},
      {"4k3/4r3/8/8/8/4R3/4K3/8 w - -", false, Squares({"e2", "e3", "e4", "e5", "e6", "e7", "e8"}), all},
      // A capture en passant may open a line that runs through the pawn taken:
      // the pawns that may take it get a look.
      {"8/8/8/3pP3/8/8/K7/7k w - d6", false, Squares({"a2", "e5"}), all},
      {"8/8/8/2PpP3/8/8/K7/7k w - d6", false, Squares({"a2", "c5", "e5"}), all},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", false, Squares({"e1"}), all},
  };
  for (const Case& c : cases) {
    const KingGuard guard = Guard_king<White>(Board_from(c.fen), c.in_check);
    EXPECT_EQ(guard.risky, c.risky) << c.fen;
    EXPECT_EQ(guard.answers, c.answers) << c.fen;
  }
}

namespace {

// A membership test (`ask`: whether the generator lists a word in a position)
// against the list itself (`listed`: the words it must say yes to). Walks two
// plies deep from each FEN and its mirror: each position is asked about every
// word some position of the walk lists, the first also about `any_word`, and
// every position about words no generator writes (0, and its listed words with
// a stray bit). Each walk must say yes somewhere.
template <typename ListedOf, typename Ask>
void Agrees_with_the_list(const std::vector<std::string>& fens, const std::vector<Move>& any_word, ListedOf listed_of,
                          Ask ask) {
  for (const std::string& fen : fens) {
    for (const std::string& f : {fen, Mirror_fen(fen)}) {
      std::vector<Board> positions;
      Collect_positions(Board_from(f), 2, positions);
      std::set<Move> walk_words;
      for (const Board& board : positions) {
        MoveList list;
        Generate_all_moves(board, list);
        walk_words.insert(list.move, list.move + list.move_count);
      }
      int yes = 0;
      for (const Board& board : positions) {
        const std::set<Move> listed = listed_of(board);
        auto check = [&](Move m) {
          const bool answer = ask(board, m);
          EXPECT_EQ(answer, listed.count(m) == 1) << f << ", a position of the walk: " << Text_of(m) << " type "
                                                  << Move_type(m) << " piece " << Moving_piece(m);
          yes += answer;
        };
        for (const Move m : walk_words) check(m);
        if (&board == &positions.front())
          for (const Move m : any_word) check(m);
        check(0);
        for (const Move m : listed) check(m | 1u << 30);
        if (testing::Test::HasFailure()) return;
      }
      EXPECT_GT(yes, 0) << f;
    }
  }
}

bool In_check(const Board& board) {
  return (board.colour_move == White ? King_attacked<White>(board) : King_attacked<Black>(board)) != 0;
}

}  // namespace

// The membership test of the quiet part against the list itself, in and out
// of check, with castling open, blocked, attacked and lost, for pawns on every
// rank; the first position of each walk is also asked about every word a quiet
// move or castling could be written as.
TEST(Generation, QuietMoveListedAgreesWithTheList) {
  const std::vector<std::string> fens = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
      "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -",
      "r3k2r/1P4P1/8/2pP4/8/8/1p4p1/R3K2R w KQkq c6",
      "4k3/8/8/8/8/8/q3K3/8 w - -",  // in check
      "k7/8/8/8/8/8/8/K5K1 w - -",   // only the first of two kings moves
  };
  std::vector<Move> any_word;
  for (const int type : {MOVE_QUIET, MOVE_CASTLE_QUEEN, MOVE_CASTLE_KING})
    for (int from = 0; from < 64; ++from)
      for (int to = 0; to < 64; ++to)
        for (int piece = PAWN; piece <= KING; ++piece) any_word.push_back(Make_move_word(0, type, from, to, piece));
  auto quiet_part = [](const Board& board) {
    const bool white = board.colour_move == White;
    EXPECT_TRUE(white ? Fits_in_list<White>(board) : Fits_in_list<Black>(board));
    MoveList list;
    white ? Generate_captures<White>(board, list) : Generate_captures<Black>(board, list);
    white ? Generate_moves<White>(board, list, In_check(board)) : Generate_moves<Black>(board, list, In_check(board));
    return std::set<Move>(list.move + list.capture_count, list.move + list.move_count);
  };
  Agrees_with_the_list(fens, any_word, quiet_part, [](const Board& board, Move m) {
    return board.colour_move == White ? Quiet_move_listed<White>(board, m, In_check(board))
                                      : Quiet_move_listed<Black>(board, m, In_check(board));
  });
}

// The same for the plain captures of the capture part: pawns next to their
// promotion rank (which capture by promoting), sliders behind a blocker, a
// second king, victims that are not where the word says; the first position
// of each walk is also asked about every word a plain capture could be
// written as.
TEST(Generation, CaptureMoveListedAgreesWithTheList) {
  const std::vector<std::string> fens = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
      "r3k2r/1P4P1/8/2pP4/8/8/1p4p1/R3K2R w KQkq c6",
      "k7/8/8/8/8/8/1p4p1/K5K1 w - -",  // only the first of two kings takes
  };
  std::vector<Move> any_word;
  for (int victim = PAWN; victim <= KING; ++victim)
    for (int from = 0; from < 64; ++from)
      for (int to = 0; to < 64; ++to)
        for (int piece = PAWN; piece <= KING; ++piece)
          any_word.push_back(Make_move_word(victim, MOVE_CAPTURE, from, to, piece));
  auto plain_captures = [](const Board& board) {
    MoveList list;
    board.colour_move == White ? Generate_captures<White>(board, list) : Generate_captures<Black>(board, list);
    std::set<Move> plain;
    for (int i = 0; i < list.capture_count; ++i)
      if (Move_type(list.move[i]) == MOVE_CAPTURE) plain.insert(list.move[i]);
    return plain;
  };
  Agrees_with_the_list(fens, any_word, plain_captures, [](const Board& board, Move m) {
    return board.colour_move == White ? Capture_move_listed<White>(board, m) : Capture_move_listed<Black>(board, m);
  });
}

TEST(Generation, ListNeverOverflows) {
  // These queens have 273 pseudo-legal moves between them.
  const Board board = Board_from("2QQQQQk/QQ5Q/Q6Q/Q3Q2Q/Q6Q/Q6Q/Q5Q1/KQQQQQQ1 w - -");
  EXPECT_FALSE(Fits_in_list<White>(board));
  EXPECT_TRUE(Fits_in_list<Black>(board));
  MoveList list;
  Generate_captures_white(board, list);
  Generate_moves_white(board, list);
  EXPECT_EQ(list.move_count, MAX_MOVES);
  // Every listed move is still a real queen or king move of the position.
  for (int i = 0; i < list.move_count; ++i) EXPECT_NE(board.white_name_from_coord[Move_from(list.move[i])], 0);
}
