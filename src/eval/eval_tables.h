// Material values, phase values, weights and piece-square tables. All zero
// until the first Init_eval_tables, which every "isready" calls.
#pragma once

#include <cstdint>

// Every value of the evaluation that "isready" sets.
struct EvalTables {
  std::int32_t piece_value[7];  // material value by piece code; king 90000
  std::int32_t phase_value[7];  // counts knights, bishops, rooks and queens only

  std::int32_t endgame_material;      // opponent phase material at or below which end-game tables apply
  std::int32_t king_shelter_penalty;  // per shelter square without a piece of the king's colour
  std::int32_t doubled_pawn_penalty;  // per file holding two or more pawns of a side
  std::int32_t pawn_file_bonus;       // free-file bonus unit of a pawn
  std::int32_t rook_mobility_weight;  // per square a rook reaches along its file

  std::int32_t knight_table[64];
  std::int32_t bishop_table[64];
  std::int32_t pawn_table_middle[64];
  std::int32_t pawn_table_end[64];
  std::int32_t passed_pawn_table[64];
  std::int32_t king_table_middle[64];
  std::int32_t king_table_end[64];

  // The knight and bishop tables by piece code (rows of the other codes are
  // zero), so that a move's change to their sum is read without a test of the
  // piece. The bishop and knight tables are the same from both sides.
  std::int32_t placement_table[8][64];
};

// The evaluation's values, process-wide: the engine's one set.
extern EvalTables eval_tables;

// Sets every value above; called on every "isready".
void Init_eval_tables();

// Puts every value above back to zero, as at start-up.
void Clear_eval_tables();
