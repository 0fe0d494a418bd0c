// Static evaluation: the from-scratch material count and the positional score.
// Both are seen from White's side (positive favours White, whoever is to move)
// and use the values of eval_tables.h, so both are 0 before the first
// Init_eval_tables.
#pragma once

#include <bit>
#include <cstdint>

#include "board/board.h"
#include "board/colour.h"
#include "board/move.h"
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

// The same value as Evaluate(board), with the sums taken from `running`,
// which must be Running_eval_of(board).
std::int32_t Evaluate(const Board& board, const RunningEval& running);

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
std::int32_t Rook_file_mobility(const Board& board, int square, Bitboard own);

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
