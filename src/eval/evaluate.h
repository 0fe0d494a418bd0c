// Static evaluation: the from-scratch material count and the positional score.
// Both are seen from White's side (positive favours White, whoever is to move)
// and use the values of eval_tables.h, so both are 0 before the first
// Init_eval_tables.
#pragma once

#include <bit>
#include <cstdint>

#include "board/bit_tables.h"
#include "board/board.h"
#include "board/colour.h"
#include "board/move.h"
#include "board/slider_attacks.h"
#include "eval/eval_tables.h"

// White's material minus Black's. A king set that is not empty counts once as
// eval_tables.piece_value[KING], however many bits it holds. Sets Board.eval before a search.
std::int32_t Material_balance(const Board& board);

// Positional score: king placement and shelter, pawn structure, rook file
// mobility, knight and bishop placement. Never reads Board.eval; the stand-pat
// score of the quiescence search is Evaluate + Board.eval.
std::int32_t Evaluate(const Board& board);

// The evaluation's sums over single pieces, which a move changes only by the
// pieces it moves, takes and promotes to: the search keeps them up to date
// move by move instead of counting them at every node.
struct RunningEval {
  std::int32_t placement;    // knight and bishop table values, White's minus Black's
  std::int32_t white_phase;  // Phase_material of each colour
  std::int32_t black_phase;
};

// The sums of a board, counted from its pieces.
RunningEval Running_eval_of(const Board& board);

// The piece a move of each type promotes to, 0 for the other types.
inline constexpr auto promoted_piece = [] {
  struct {
    std::uint8_t code[64];
  } table{};
  for (int p = KNIGHT; p <= QUEEN; ++p) {
    table.code[MOVE_PROMOTION + p] = static_cast<std::uint8_t>(p);
    table.code[MOVE_CAPTURE_PROMOTION + p] = static_cast<std::uint8_t>(p);
  }
  return table;
}();

// Brings `running` from the board before C made m to the board after it.
template <Colour C>
inline void Update_running_eval(RunningEval& running, Move m) {
  const int from = Move_from(m), to = Move_to(m), moving = Moving_piece(m), captured = Captured_piece(m);
  const int promoted = promoted_piece.code[Move_type(m)];
  // A promoting pawn has no placement value: its new piece's is added on the
  // landing square. A pawn taken en passant has none either.
  const std::int32_t change = eval_tables.placement_table[moving][to] - eval_tables.placement_table[moving][from] +
                              eval_tables.placement_table[captured][to] + eval_tables.placement_table[promoted][to];
  if constexpr (C == White) {
    running.placement += change;
    running.white_phase += eval_tables.phase_value[promoted];
    running.black_phase -= eval_tables.phase_value[captured];
  } else {
    running.placement -= change;
    running.black_phase += eval_tables.phase_value[promoted];
    running.white_phase -= eval_tables.phase_value[captured];
  }
}

// The same for a quiet move (type MOVE_QUIET), whose word names no piece taken
// and none promoted to: row 0 of the placement table and phase value 0, which
// Update_running_eval would add for them, are zero. Only the moved piece's
// placement changes.
template <Colour C>
inline void Update_running_eval_quiet(RunningEval& running, Move m) {
  const int moving = Moving_piece(m);
  const std::int32_t change =
      eval_tables.placement_table[moving][Move_to(m)] - eval_tables.placement_table[moving][Move_from(m)];
  running.placement += C == White ? change : -change;
}

// The same for a plain capture (type MOVE_CAPTURE), which promotes to nothing:
// the terms of a piece promoted to, row 0 of the placement table and phase
// value 0, are zero.
template <Colour C>
inline void Update_running_eval_capture(RunningEval& running, Move m) {
  const int to = Move_to(m), moving = Moving_piece(m), captured = Captured_piece(m);
  const std::int32_t change = eval_tables.placement_table[moving][to] -
                              eval_tables.placement_table[moving][Move_from(m)] +
                              eval_tables.placement_table[captured][to];
  if constexpr (C == White) {
    running.placement += change;
    running.black_phase -= eval_tables.phase_value[captured];
  } else {
    running.placement -= change;
    running.white_phase -= eval_tables.phase_value[captured];
  }
}

// The three parts of Evaluate, each the White half minus the Black half.
// `white_phase` and `black_phase` are the colours' phase material.
std::int32_t Eval_kings(const Board& board, std::int32_t white_phase, std::int32_t black_phase);
std::int32_t Eval_pawns(const Board& board, std::int32_t white_phase, std::int32_t black_phase);
std::int32_t Eval_pieces(const Board& board);

// Forgets every pawn-structure score the evaluation has kept; Init_eval_tables
// calls it, so no score outlives the weights it was worked out with.
void Clear_pawn_cache();

// Squares a rook on `square` reaches along its file, up and down to the first
// piece, counting that piece's square only when it is not in `own`.
inline std::int32_t Rook_file_mobility(const Board& board, int square, Bitboard own) {
  // The rook's reach along its file, up and down to the first piece either way.
  const Bitboard file = FILE_A << File_of(square);
  return std::popcount(Rook_attacks(square, board.all_piece) & file & ~own);
}

// Sum of eval_tables.phase_value over the colour's pieces, taken by counting each piece set.
// Pawns and kings have no phase value, so only knights to queens are counted.
template <Colour C>
inline std::int32_t Phase_material(const Board& board) {
  const auto& pieces = Side<C>::own_pieces(board);
  std::int32_t material = 0;
  for (int code = KNIGHT; code <= QUEEN; ++code)
    material += eval_tables.phase_value[code] * std::popcount(pieces[code]);
  return material;
}

// The parts of Evaluate that every stand-pat reads, inline so that the
// quiescence search compiles them in place; Evaluate(board) and the parts
// named above share them.
namespace eval_detail {

// The three squares one rank ahead of a king of colour C on each square, taken
// by index: from the a- or h-file one of them wraps to the far file, and it is
// used as it is. A square past the end of the board (king on its own last rank,
// a white king on h7, a black king on a2) is left out, so it counts as covered.
template <Colour C>
constexpr SquareTable Shelter_table() {
  SquareTable table{};
  for (int s = 0; s < 64; ++s)
    for (int step = Side<C>::forward - 1; step <= Side<C>::forward + 1; ++step)
      if (const int q = s + step; q >= 0 && q < 64) table[s] |= Bitboard{1} << q;
  return table;
}
template <Colour C>
constexpr SquareTable shelter_squares = Shelter_table<C>();

// A colour's king term, seen from that colour's side. `enemy_phase` decides
// between the middle-game table with shelter and the end-game table.
template <Colour C>
inline std::int32_t King_term(const Board& board, std::int32_t enemy_phase) {
  const Bitboard king = Side<C>::own_pieces(board)[KING];
  if (!king) return 0;
  const int s = Bit_scan_forward(king);
  if (enemy_phase <= eval_tables.endgame_material) return eval_tables.king_table_end[s];
  // A shelter square is uncovered when it holds no piece of the king's colour.
  const int uncovered = std::popcount(shelter_squares<C>[s] & ~Side<C>::own_all(board));
  return eval_tables.king_table_middle[s] - eval_tables.king_shelter_penalty * uncovered;
}

// A colour's rooks, seen from that colour's side.
template <Colour C>
inline std::int32_t Rook_term(const Board& board) {
  const Bitboard own = Side<C>::own_all(board);
  std::int32_t score = 0;
  for (Bitboard rooks = Side<C>::own_pieces(board)[ROOK]; rooks; rooks &= rooks - 1)
    score += Rook_file_mobility(board, Bit_scan_forward(rooks), own) * eval_tables.rook_mobility_weight;
  return score;
}

// Pawn-structure scores already worked out, keyed by both pawn sets and both
// end-game flags: the term reads nothing else but the weights, and
// Init_eval_tables empties the record whenever it sets them. The flags enter
// the slot's index too: a capture that takes a side into the end game keeps
// the pawns as they were, and the two scores of that structure then stand in
// two slots instead of driving each other out of one.
struct PawnEntry {
  Bitboard white_pawns;
  Bitboard black_pawns;
  std::int32_t score;
  std::uint32_t flags;  // 0 marks an empty entry
};
constexpr int PAWN_CACHE_BITS = 14;
extern PawnEntry pawn_cache[1 << PAWN_CACHE_BITS];  // process-wide, emptied by Init_eval_tables

// Works out the pawn-structure score that the entry `e` does not hold and keeps it there.
std::int32_t Fill_pawn_entry(PawnEntry& e, const Board& board, std::int32_t white_phase, std::int32_t black_phase,
                             std::uint32_t flags);

inline std::int32_t Cached_pawns(const Board& board, std::int32_t white_phase, std::int32_t black_phase) {
  const Bitboard w = board.white_piece[PAWN], b = board.black_piece[PAWN];
  const std::uint32_t flags = 1u | static_cast<std::uint32_t>(black_phase <= eval_tables.endgame_material) << 1 |
                              static_cast<std::uint32_t>(white_phase <= eval_tables.endgame_material) << 2;
  const Bitboard mixed = (w ^ (b * 0x9E3779B97F4A7C15ULL) ^ flags) * 0xBF58476D1CE4E5B9ULL;
  PawnEntry& e = pawn_cache[mixed >> (64 - PAWN_CACHE_BITS)];
  if (e.flags == flags && e.white_pawns == w && e.black_pawns == b) return e.score;
  return Fill_pawn_entry(e, board, white_phase, black_phase, flags);
}

}  // namespace eval_detail

// The same value as Evaluate(board), with the sums taken from `running`,
// which must be Running_eval_of(board).
inline std::int32_t Evaluate(const Board& board, const RunningEval& running) {
  using namespace eval_detail;
  std::int32_t score = 0;
  score += King_term<White>(board, running.black_phase) - King_term<Black>(board, running.white_phase);
  score += Cached_pawns(board, running.white_phase, running.black_phase);
  score += Rook_term<White>(board) - Rook_term<Black>(board) + running.placement;
  return score;
}
