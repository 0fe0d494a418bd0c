// The perft tool's checks of what it is given: FEN records and suite lines.
// Every rejected case names what is wrong; every accepted one is a position the
// tool may count.
#include <gtest/gtest.h>

#include <string>

#include "eval/eval_tables.h"
#include "perft.h"

namespace {

// Pairs an input with a fragment of the message expected back. The tests match by substring, so
// `reason` only has to be a distinctive piece of the full text.
struct Rejected {
  const char* fen;
  const char* reason;  // a part of the message
};

// Most entries break one rule while the rest of the record stays valid, so the message has to name
// that rule. The rules covered are the field count, rank lengths and number of ranks, piece
// letters, one king a side, no pawn on the first or last rank, side to move, castling letters and
// squares, en passant, both counters, and the side not to move standing in check.
const Rejected rejected_fens[] = {
    {"", "empty"},
    {"not a fen", "4 to 6 fields (placement, side to move, castling, en passant, and the two move counters), not 3"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra", "not 7"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq -", "rank 1 has 7 squares"},
    {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "rank 7 has more than 8 squares"},
    {"rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBN1/ w - -", "more than 8 ranks"},
    {"rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "7 ranks"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq -", "'X' is not a piece letter"},
    {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "'9' is not a piece letter"},
    {"8/8/8/8/8/8/8/K7 w - -", "1 white and 0 black"},
    {"k7/8/8/8/8/8/8/KK6 w - -", "2 white and 1 black"},
    {"P6k/8/8/8/8/8/8/K7 w - -", "pawn stands on a8"},
    {"7k/8/8/8/8/8/8/K6p b - -", "pawn stands on h1"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq -", "'w' or 'b', not 'x'"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx -", "letters of KQkq"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKq -", "names K twice"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w KQkq -",
     "castling right K needs the white king on e1 and a rook on h1"},
    {"1r2k2r/8/8/8/8/8/8/R2K3R w q -", "castling right q needs the black king on e8 and a rook on a8"},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e6", "square on rank 3 with Black to move"},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e", "not 'e'"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3", "white pawn on e4 and nothing on e3"},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - x 1", "half-move clock is a number"},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 0", "move number is a number from 1"},
    {"7k/8/8/8/8/8/8/K6Q w - -", "(Black) is in check"},
    {"7k/8/8/8/8/8/8/K6r b - -", "(White) is in check"},
};

// Each test calls Init_eval_tables itself before parsing, so none depends on another test having
// run first.
TEST(FenCheck, NamesWhatIsWrong) {
  Init_eval_tables();
  for (const Rejected& c : rejected_fens) {
    // The empty record's reason "empty" also shows that an empty result cannot pass: no reason
    // here is empty, and find on an empty message returns npos.
    const std::string problem = Fen_problem(c.fen);
    EXPECT_NE(problem.find(c.reason), std::string::npos) << "'" << c.fen << "' gave '" << problem << "'";
  }
}

// An empty string from Fen_problem means the record is accepted. The list covers all six fields,
// the four-field form, repeated and trailing spaces, a five-field form with only the half-move
// clock, and en passant squares behind a pawn that has just double-stepped. The last record is the
// reverse of the rejected check case: the side to move may be the one in check.
TEST(FenCheck, AcceptsWhatTheToolsCount) {
  Init_eval_tables();
  for (const char* fen : {
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",  // without the move counters
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR  w  KQkq  -  0  1 ",
           "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
           "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "8/8/8/2k5/2pP4/8/B7/4K3 b - d3 0 3",
           "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 5",
           "7k/8/8/8/8/8/8/K6r w - -",  // the side to move may be in check
       })
    EXPECT_EQ(Fen_problem(fen), "") << fen;
}

// A suite line is a FEN followed by ';Dn count' entries. The depth runs from 1 to 20, the count is
// a non-negative number with nothing after it, and each depth appears once. At least one entry is
// needed; a lone ';' with nothing after it is not one. A bad FEN gives the FEN's own message.
TEST(PerftSuiteLine, RejectsMalformedEntries) {
  Init_eval_tables();
  const Rejected lines[] = {
      {"8/8/8/8/8/8/8/K6k w - -", "no expected count"},
      {"8/8/8/8/8/8/8/K6k w - - ;", "no expected count"},
      {"8/8/8/8/8/8/8/K6k w - - ;D1 3 ;D2 x", "'D2 x' is not an entry"},
      {"8/8/8/8/8/8/8/K6k w - - ;D1", "'D1' is not an entry"},
      {"8/8/8/8/8/8/8/K6k w - - ;1 3", "'1 3' is not an entry"},
      {"8/8/8/8/8/8/8/K6k w - - ;D0 1", "'D0 1' is not an entry"},
      {"8/8/8/8/8/8/8/K6k w - - ;D21 1", "'D21 1' is not an entry"},
      {"8/8/8/8/8/8/8/K6k w - - ;D1 -3", "'D1 -3' is not an entry"},
      {"8/8/8/8/8/8/8/K6k w - - ;D1 3 9", "'D1 3 9' is not an entry"},
      {"8/8/8/8/8/8/8/K6k w - - ;D1 3 ;D1 3", "depth 1 is given twice"},
      {"8/8/8/8/8/8/8/K6 w - - ;D1 3", "rank 1 has 7 squares"},
  };
  for (const Rejected& c : lines) {
    // `test` and `error` are fresh for each line, so a value left by an earlier case cannot
    // satisfy these checks.
    SuiteCase test;
    std::string error;
    EXPECT_EQ(Parse_suite_line(c.fen, test, error), SuiteLine::Malformed) << c.fen;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "'" << c.fen << "' gave '" << error << "'";
  }
}

// The parser tolerates leading spaces, spaces on either side of ';', an empty entry after the last
// ';' and the '\r' left by CRLF files. The stored fen is trimmed, and entries keep their written
// order, D1 then D3, with no D2 filled in.
TEST(PerftSuiteLine, ReadsCountsAfterAFenWithOrWithoutCounters) {
  Init_eval_tables();
  SuiteCase test;
  std::string error;
  ASSERT_EQ(
      Parse_suite_line("  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 ;D1 20; D3 8902 ;\r", test, error),
      SuiteLine::Case)
      << error;
  EXPECT_EQ(test.fen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(test.expected, (std::vector<std::pair<int, std::uint64_t>>{{1, 20}, {3, 8902}}));
  // Lines of only whitespace and lines starting with '#' both count as Blank, so a suite's comment
  // lines are skipped rather than reported as malformed.
  EXPECT_EQ(Parse_suite_line(" \t\r", test, error), SuiteLine::Blank);
  EXPECT_EQ(Parse_suite_line("# D1 20", test, error), SuiteLine::Blank);
}

}  // namespace
