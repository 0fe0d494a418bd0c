#include "eval/evaluate.h"

#include <bit>

#include "board/bit_tables.h"
#include "board/slider_attacks.h"

namespace {

// The evaluation facts that differ between the colours, on top of Side<C>.
template <Colour C>
struct Eval_side;

template <>
struct Eval_side<White> {
  // Squares with one of `pawns` strictly ahead of them on their file.
  static constexpr Bitboard Under(Bitboard pawns) {
    Bitboard x = pawns >> 8;
    x |= x >> 8;
    x |= x >> 16;
    return x | x >> 32;
  }
  // The pawn tables are written for White: a white pawn reads its own square.
  static constexpr int Pawn_index(int square) { return square; }
};

template <>
struct Eval_side<Black> {
  static constexpr Bitboard Under(Bitboard pawns) {
    Bitboard x = pawns << 8;
    x |= x << 8;
    x |= x << 16;
    return x | x << 32;
  }
  // A black pawn reads the square turned through the board's centre.
  static constexpr int Pawn_index(int square) { return 63 - square; }
};

// A colour's pawn structure, seen from that colour's side.
template <Colour C>
std::int32_t Pawn_term(const Board& board, std::int32_t enemy_phase) {
  const Bitboard own_pawns = Side<C>::own_pieces(board)[PAWN];
  const bool end_game = enemy_phase <= eval_tables.endgame_material;
  const std::int32_t* placement = end_game ? eval_tables.pawn_table_end : eval_tables.pawn_table_middle;

  std::int32_t score = 0;
  for (Bitboard pawns = own_pawns; pawns; pawns &= pawns - 1)
    score += placement[Eval_side<C>::Pawn_index(Bit_scan_forward(pawns))];
  // Two or more pawns on a file cost once for the file: the files of the
  // pawns with another one ahead of them.
  Bitboard doubled = own_pawns & Eval_side<C>::Under(own_pawns);
  doubled |= doubled >> 32;
  doubled |= doubled >> 16;
  doubled |= doubled >> 8;
  score -= eval_tables.doubled_pawn_penalty * std::popcount(doubled & 0xFF);

  // Free files: no enemy pawn ahead on the own file counts twice and is needed
  // for the neighbour files to count at all; each neighbour file free ahead
  // (the squares beside the pawn) adds once. An edge pawn has one neighbour and
  // starts one free file up, so two free files make a passed pawn wherever it stands.
  const Bitboard blocked = Eval_side<C>::Under(Side<C>::enemy_pieces(board)[PAWN]);
  const Bitboard free_own = own_pawns & ~blocked;
  const Bitboard free_right = free_own & ~FILE_H & ~(blocked >> 1);
  const Bitboard free_left = free_own & ~FILE_A & ~(blocked << 1);
  score += eval_tables.pawn_file_bonus *
           (2 * std::popcount(free_own) + std::popcount(free_right) + std::popcount(free_left));
  if (end_game) {
    const Bitboard passed = (free_right & free_left) | (free_right & FILE_A) | (free_left & FILE_H);
    for (Bitboard p = passed; p; p &= p - 1)
      score += eval_tables.passed_pawn_table[Eval_side<C>::Pawn_index(Bit_scan_forward(p))];
  }
  return score;
}

// A colour's bishops and knights, seen from that colour's side. The bishop
// and knight tables are the same from both sides, so Black reads its own
// square too.
template <Colour C>
std::int32_t Placement_term(const Board& board) {
  const auto& pieces = Side<C>::own_pieces(board);
  std::int32_t score = 0;
  for (Bitboard bishops = pieces[BISHOP]; bishops; bishops &= bishops - 1)
    score += eval_tables.bishop_table[Bit_scan_forward(bishops)];
  for (Bitboard knights = pieces[KNIGHT]; knights; knights &= knights - 1)
    score += eval_tables.knight_table[Bit_scan_forward(knights)];
  return score;
}

template <Colour C>
std::int32_t Material_of(const Board& board) {
  const auto& pieces = Side<C>::own_pieces(board);
  std::int32_t material = pieces[KING] ? eval_tables.piece_value[KING] : 0;
  for (int code = PAWN; code <= QUEEN; ++code) material += eval_tables.piece_value[code] * std::popcount(pieces[code]);
  return material;
}

}  // namespace

std::int32_t Eval_kings(const Board& board, std::int32_t white_phase, std::int32_t black_phase) {
  return eval_detail::King_term<White>(board, black_phase) - eval_detail::King_term<Black>(board, white_phase);
}

std::int32_t Eval_pawns(const Board& board, std::int32_t white_phase, std::int32_t black_phase) {
  return Pawn_term<White>(board, black_phase) - Pawn_term<Black>(board, white_phase);
}

std::int32_t Eval_pieces(const Board& board) {
  return eval_detail::Rook_term<White>(board) - eval_detail::Rook_term<Black>(board) + Placement_term<White>(board) -
         Placement_term<Black>(board);
}

std::int32_t Material_balance(const Board& board) { return Material_of<White>(board) - Material_of<Black>(board); }

RunningEval Running_eval_of(const Board& board) {
  return {Placement_term<White>(board) - Placement_term<Black>(board), Phase_material<White>(board),
          Phase_material<Black>(board)};
}

std::int32_t Evaluate(const Board& board) { return Evaluate(board, Running_eval_of(board)); }

namespace eval_detail {

PawnEntry pawn_cache[1 << PAWN_CACHE_BITS];

std::int32_t Fill_pawn_entry(PawnEntry& e, const Board& board, std::int32_t white_phase, std::int32_t black_phase,
                             std::uint32_t flags) {
  e = {board.white_piece[PAWN], board.black_piece[PAWN], Eval_pawns(board, white_phase, black_phase), flags};
  return e.score;
}

}  // namespace eval_detail

void Clear_pawn_cache() {
  for (eval_detail::PawnEntry& e : eval_detail::pawn_cache) e = eval_detail::PawnEntry{};
}
