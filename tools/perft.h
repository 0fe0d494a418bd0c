// Move-path enumeration (perft) over the engine's own generators, move maker
// and check test, the path the search takes; the last ply's legal moves are
// counted without being made (legal_count.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/move.h"

// Number of legal move paths of `depth` plies from the board's position.
std::uint64_t Perft(Board& board, int depth);

struct RootCount {
  Move move;
  std::uint64_t nodes;
};

// Perft split by the legal root moves, in generation order.
std::vector<RootCount> Perft_divide(Board& board, int depth);

// Sets the board from a bare FEN record through the engine's FEN reader.
void Set_fen(Board& board, const std::string& fen);

// What is wrong with a FEN record, or an empty text when nothing is. The
// engine's reader makes the best of any text; the tools check a record first,
// so that a typing error is reported instead of counted. A record has four
// fields (placement, side to move, castling rights, en-passant square) and may
// have the two move counters; its position has one king a side, no pawn on the
// first or last rank, castling rights only for a king and rook on their home
// squares, an en-passant square only behind a pawn that has just double-stepped,
// and the side that has just moved not in check.
std::string Fen_problem(const std::string& fen);

// Deepest perft depth the tools take: far beyond any count that ends in a lifetime.
constexpr int MAX_PERFT_DEPTH = 20;

// One line of a perft suite: "FEN ;D1 n ;D2 n ...".
struct SuiteCase {
  std::string fen;
  std::vector<std::pair<int, std::uint64_t>> expected;  // (depth, count)
};

enum class SuiteLine {
  Blank,      // nothing but blanks, or a comment starting with '#'
  Case,       // a FEN and at least one expected count
  Malformed,  // anything else; the error says what is wrong
};

// Parses a suite line. Each entry after a ';' is "D<depth> <count>", depth 1 to
// MAX_PERFT_DEPTH, each depth once.
SuiteLine Parse_suite_line(const std::string& line, SuiteCase& out, std::string& error);
