// Perft's count of the legal moves of a position without making any of them.
// The search never uses it: it has its own generator, whose order its node
// counts depend on. Here only the number of moves matters, so the moves of
// each piece are counted as one square set: the pieces pinned to their king,
// the pieces giving check and the squares that answer a check are found once,
// and each set of target squares is cut down to the legal ones before it is
// counted. The count equals the number of moves of the engine's generators
// that do not leave the king attacked (tests/tools/legal_count_test.cpp
// compares them over whole move trees).
#pragma once

#include <bit>

#include "board/bit_tables.h"
#include "board/board.h"
#include "board/colour.h"
#include "board/slider_attacks.h"

namespace legal_count_detail {

// between[a][b]: the squares strictly between a and b when they share a line
// or a diagonal, else none. line[a][b]: the whole line or diagonal through
// both, from edge to edge, else none.
struct LineTables {
  Bitboard between[64][64];
  Bitboard line[64][64];
};

constexpr LineTables Make_line_tables() {
  LineTables t{};
  constexpr int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  for (int a = 0; a < 64; ++a)
    for (const auto& step : steps) {
      // The squares of the ray from a, and the same line's other half: the
      // opposite ray, which the next loop over steps walks from a as well.
      Bitboard whole = 0, passed = 0;
      for (int f = File_of(a), r = Rank_of(a); bit_tables_detail::On_board(f, r); f -= step[0], r -= step[1])
        whole |= Bitboard{1} << (8 * r + f);
      for (int f = File_of(a) + step[0], r = Rank_of(a) + step[1]; bit_tables_detail::On_board(f, r);
           f += step[0], r += step[1])
        whole |= Bitboard{1} << (8 * r + f);
      for (int f = File_of(a) + step[0], r = Rank_of(a) + step[1]; bit_tables_detail::On_board(f, r);
           f += step[0], r += step[1]) {
        const int b = 8 * r + f;
        t.between[a][b] = passed;
        t.line[a][b] = whole;
        passed |= Bitboard{1} << b;
      }
    }
  return t;
}

inline constexpr LineTables line_tables = Make_line_tables();

// Every square one step forward for C's pawns (off the board for the last rank).
template <Colour C>
constexpr Bitboard Forward(Bitboard set) {
  return C == White ? set << 8 : set >> 8;
}

// Whether C's opponent attacks `square` with the board's occupancy `occupied`.
template <Colour C>
[[gnu::always_inline]] inline bool Attacked(const Board& board, int square, Bitboard occupied) {
  const auto& enemy = Side<Side<C>::them>::own_pieces(board);
  return (knight_moves[square] & enemy[KNIGHT]) || (pawn_checkers<C>[square] & enemy[PAWN]) ||
         (king_moves[square] & enemy[KING]) || (Rook_attacks(square, occupied) & (enemy[ROOK] | enemy[QUEEN])) ||
         (Bishop_attacks(square, occupied) & (enemy[BISHOP] | enemy[QUEEN]));
}

// Moves of C's pawns in `pawns` (none pinned) to squares of `targets`, both
// steps and captures; each one to the last rank counts four times, once per
// promotion piece.
template <Colour C>
inline int Count_pawn_moves(Bitboard pawns, Bitboard empty, Bitboard enemy, Bitboard targets) {
  constexpr Bitboard last_rank = Bitboard{0xFF} << (C == White ? 56 : 0);
  constexpr Bitboard third_rank = Bitboard{0xFF} << (C == White ? 16 : 40);
  const Bitboard single = Forward<C>(pawns) & empty;
  const Bitboard twice = Forward<C>(single & third_rank) & empty & targets;
  // A capture towards the a-file from every file but a, and towards the h-file from every file but h.
  const Bitboard towards_a = Forward<C>((pawns & ~FILE_A) >> 1) & enemy & targets;
  const Bitboard towards_h = Forward<C>((pawns & ~FILE_H) << 1) & enemy & targets;
  const Bitboard steps = single & targets;
  const int plain = std::popcount(steps & ~last_rank) + std::popcount(twice) + std::popcount(towards_a & ~last_rank) +
                    std::popcount(towards_h & ~last_rank);
  return plain + 4 * (std::popcount(steps & last_rank) + std::popcount(towards_a & last_rank) +
                      std::popcount(towards_h & last_rank));
}

}  // namespace legal_count_detail

// The number of legal moves of C, the side to move. The board must have one
// king of C; the generators hold every pseudo-legal move of C in one list
// (Fits_in_list), which is what makes the two counts the same.
template <Colour C>
int Count_legal_moves(const Board& board) {
  using namespace legal_count_detail;
  using S = Side<C>;
  const auto& own = S::own_pieces(board);
  const auto& enemy = Side<S::them>::own_pieces(board);
  const Bitboard occupied = board.all_piece, ours = S::own_all(board), theirs = S::enemy_all(board);
  const Bitboard straight = enemy[ROOK] | enemy[QUEEN], diagonal = enemy[BISHOP] | enemy[QUEEN];
  const int k = std::countr_zero(own[KING]);

  // The pieces giving check, and the pieces of C pinned to the king: an enemy
  // slider that sees the king through the enemy's own pieces alone either
  // checks it (nothing between) or pins the one piece of C between.
  Bitboard checkers = (knight_moves[k] & enemy[KNIGHT]) | (pawn_checkers<C>[k] & enemy[PAWN]);
  Bitboard pinned = 0;
  for (Bitboard snipers = (Rook_attacks(k, theirs) & straight) | (Bishop_attacks(k, theirs) & diagonal); snipers;
       snipers &= snipers - 1) {
    const int s = std::countr_zero(snipers);
    const Bitboard between = line_tables.between[k][s] & occupied;
    if (!between)
      checkers |= Bitboard{1} << s;
    else if (!(between & (between - 1)) && (between & ours))
      pinned |= between;
  }

  // The king steps to a square the enemy does not attack once the king has
  // left its square (a slider checking along a line also attacks the square
  // behind the king on that line). It castles out of check, with the right,
  // with the squares between king and rook empty, and with the two squares it
  // crosses and lands on not attacked. Each of these squares is tested once,
  // all with the king off the board: out of check no enemy slider sees the
  // king, so that taking it away opens no line onto a castling square.
  constexpr int rank = 8 * S::back_rank;
  constexpr Bitboard queen_side_gap = Bitboard{0x0E} << rank, queen_side_path = Bitboard{0x0C} << rank;
  constexpr Bitboard king_side_path = Bitboard{0x60} << rank;  // also the gap
  const Bitboard steps = king_moves[k] & ~ours;
  const bool queen_side = !checkers && S::castle_queen_side(board) && !(occupied & queen_side_gap);
  const bool king_side = !checkers && S::castle_king_side(board) && !(occupied & king_side_path);
  const Bitboard without_king = occupied ^ own[KING];
  Bitboard attacked = 0;
  for (Bitboard squares = steps | (queen_side ? queen_side_path : 0) | (king_side ? king_side_path : 0); squares;
       squares &= squares - 1) {
    const int square = std::countr_zero(squares);
    if (Attacked<C>(board, square, without_king)) attacked |= Bitboard{1} << square;
  }
  int count = std::popcount(steps & ~attacked) + (queen_side && !(attacked & queen_side_path)) +
              (king_side && !(attacked & king_side_path));
  // Against two checkers only the king can move.
  if (checkers & (checkers - 1)) return count;

  // Every other move must take the single checker or step between it and the
  // king; out of check any square not C's own will do.
  const Bitboard answers = checkers ? checkers | line_tables.between[k][std::countr_zero(checkers)] : ~Bitboard{0};
  const Bitboard targets = ~ours & answers;

  // A pinned knight cannot move at all; a pinned bishop, rook or queen stays
  // on the line through its king and itself (a rook pinned on a diagonal
  // finds no square there, nor a bishop pinned on a rank or file).
  for (Bitboard knights = own[KNIGHT] & ~pinned; knights; knights &= knights - 1)
    count += std::popcount(knight_moves[std::countr_zero(knights)] & targets);
  for (Bitboard sliders = (own[BISHOP] | own[QUEEN]) & ~pinned; sliders; sliders &= sliders - 1)
    count += std::popcount(Bishop_attacks(std::countr_zero(sliders), occupied) & targets);
  for (Bitboard sliders = (own[ROOK] | own[QUEEN]) & ~pinned; sliders; sliders &= sliders - 1)
    count += std::popcount(Rook_attacks(std::countr_zero(sliders), occupied) & targets);
  for (Bitboard sliders = (own[BISHOP] | own[ROOK] | own[QUEEN]) & pinned; sliders; sliders &= sliders - 1) {
    const int from = std::countr_zero(sliders);
    const Bitboard bit = Bitboard{1} << from;
    const Bitboard reach = ((own[BISHOP] | own[QUEEN]) & bit ? Bishop_attacks(from, occupied) : 0) |
                           ((own[ROOK] | own[QUEEN]) & bit ? Rook_attacks(from, occupied) : 0);
    count += std::popcount(reach & targets & line_tables.line[k][from]);
  }

  // Pawns: those not pinned together, the pinned ones each with its line.
  count += Count_pawn_moves<C>(own[PAWN] & ~pinned, ~occupied, theirs, targets);
  for (Bitboard pawns = own[PAWN] & pinned; pawns; pawns &= pawns - 1) {
    const int from = std::countr_zero(pawns);
    count += Count_pawn_moves<C>(Bitboard{1} << from, ~occupied, theirs, targets & line_tables.line[k][from]);
  }

  // En passant empties two squares of one rank and fills a third, so that
  // neither the pins nor the answers to a check above tell the truth about
  // it; each such capture (there are at most two) is tried on the occupancy
  // itself. Out of the checks by knights and pawns it answers only the one
  // by the pawn it takes.
  if (board.taking_passage_yes) {
    const int to = board.taking_passage_x + 8 * board.taking_passage_y;
    const int taken = to - S::forward;
    const Bitboard other_checkers = checkers & (enemy[KNIGHT] | enemy[PAWN]) & ~(Bitboard{1} << taken);
    for (Bitboard pawns = Side<S::them>::pawn_captures()[to] & own[PAWN]; pawns; pawns &= pawns - 1) {
      const Bitboard after = occupied ^ (pawns & -pawns) ^ (Bitboard{1} << to) ^ (Bitboard{1} << taken);
      count += !other_checkers && !(Rook_attacks(k, after) & straight) && !(Bishop_attacks(k, after) & diagonal);
    }
  }
  return count;
}
