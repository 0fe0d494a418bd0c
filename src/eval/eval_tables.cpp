/*
 * Fills the process-wide evaluation values from fixed constants, and can put them all back to
 * zero. Init_eval_tables sets the material and phase values and the scalar weights, then turns
 * each rank-8-first grid into its a1-first table through Load. It copies the knight and bishop
 * tables into their rows of placement_table, so the running update reads them by piece code. Both
 * functions end by emptying the pawn cache, so no kept pawn score outlives the weights it was
 * worked out with.
 */
#include "eval/eval_tables.h"

#include <algorithm>

#include "board/board.h"
#include "eval/evaluate.h"

// A global of static storage, so every value is zero until Init_eval_tables runs.
EvalTables eval_tables;

namespace {

// The grids are written as White sees the board, rank 8 first; the tables are indexed a1 = 0.
using Grid = std::int32_t[64];

constexpr Grid knight_grid = {
    0, 0, 0,  0,  0,  0,  0, 0,  //
    0, 5, 5,  5,  5,  5,  5, 0,  //
    0, 5, 10, 0,  0,  10, 5, 0,  //
    0, 5, 10, 15, 15, 10, 5, 0,  //
    0, 5, 10, 15, 15, 10, 5, 0,  //
    0, 5, 10, 0,  0,  10, 5, 0,  //
    0, 5, 5,  5,  5,  5,  5, 0,  //
    0, 0, 0,  0,  0,  0,  0, 0,
};
constexpr Grid bishop_grid = {
    0,  0,  0,  0,  0,  0,  0,  0,   //
    10, 15, 10, 10, 10, 10, 15, 10,  //
    0,  10, 15, 0,  0,  15, 10, 0,   //
    0,  20, 20, 15, 15, 20, 20, 0,   //
    0,  20, 20, 15, 15, 20, 20, 0,   //
    0,  10, 15, 0,  0,  15, 10, 0,   //
    10, 15, 10, 10, 10, 10, 15, 10,  //
    0,  0,  0,  0,  0,  0,  0,  0,
};
constexpr Grid pawn_middle_grid = {
    0,  0,  0,  0,  0,  0,  0,  0,   //
    30, 30, 30, 35, 35, 30, 30, 30,  //
    0,  0,  5,  30, 30, 5,  0,  0,   //
    0,  0,  5,  25, 25, 5,  0,  0,   //
    0,  0,  0,  25, 25, 0,  0,  0,   //
    0,  0,  0,  21, 21, 0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,
};
constexpr Grid pawn_end_grid = {
    0,  0,  0,  0,  0,  0,  0,  0,   //
    50, 50, 50, 50, 50, 50, 50, 50,  //
    40, 40, 40, 40, 40, 40, 40, 40,  //
    30, 30, 30, 30, 30, 30, 30, 30,  //
    20, 20, 20, 20, 20, 20, 20, 20,  //
    10, 10, 10, 10, 10, 10, 10, 10,  //
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,
};
constexpr Grid passed_pawn_grid = {
    0,   0,   0,   0,   0,   0,   0,   0,    //
    150, 150, 150, 150, 150, 150, 150, 150,  //
    70,  70,  70,  70,  70,  70,  70,  70,   //
    50,  50,  50,  50,  50,  50,  50,  50,   //
    30,  30,  30,  30,  30,  30,  30,  30,   //
    20,  20,  20,  20,  20,  20,  20,  20,   //
    0,   0,   0,   0,   0,   0,   0,   0,    //
    0,   0,   0,   0,   0,   0,   0,   0,
};
constexpr Grid king_middle_grid = {
    30,  30,  30,  -10, 0,   -10, 30,  30,   //
    -5,  -5,  -5,  -10, -10, -10, -5,  -5,   //
    -10, -10, -10, -10, -10, -10, -10, -10,  //
    -10, -10, -10, -10, -10, -10, -10, -10,  //
    -10, -10, -10, -10, -10, -10, -10, -10,  //
    -10, -10, -10, -10, -10, -10, -10, -10,  //
    -5,  -5,  -5,  -10, -10, -10, -5,  -5,   //
    30,  30,  30,  -10, 0,   -10, 30,  30,
};
constexpr Grid king_end_grid = {
    0, 0, 0,  0,  0,  0,  0, 0,  //
    0, 5, 5,  5,  5,  5,  5, 0,  //
    0, 5, 10, 10, 10, 10, 5, 0,  //
    0, 5, 10, 15, 15, 10, 5, 0,  //
    0, 5, 10, 15, 15, 10, 5, 0,  //
    0, 5, 10, 10, 10, 10, 5, 0,  //
    0, 5, 5,  5,  5,  5,  5, 0,  //
    0, 0, 0,  0,  0,  0,  0, 0,
};

// Copies a grid (rank 8 first) into a table indexed by square (a1 first).
void Load(std::int32_t* table, const Grid& grid) {
  // Rank 0 of the table reads the grid's last row. For example, table index 1 (rank 0, file 1)
  // takes grid[8 * 7 + 1] = grid[57].
  for (int rank = 0; rank < 8; ++rank)
    for (int file = 0; file < 8; ++file) table[8 * rank + file] = grid[8 * (7 - rank) + file];
}

}  // namespace

void Init_eval_tables() {
  // Indexed by piece code. Entry 0 is the code of no piece, which the running update adds for a
  // move that takes or promotes to nothing, so it must stay 0.
  constexpr std::int32_t material[7] = {0, 100, 400, 400, 600, 1200, 90000};
  constexpr std::int32_t phase[7] = {0, 0, 400, 400, 600, 1200, 0};
  // Phase_material sums only knights to queens, so it equals a sum over every piece only while
  // these two entries stay zero.
  static_assert(phase[PAWN] == 0 && phase[KING] == 0, "Phase_material counts knights to queens only");
  std::copy(material, material + 7, eval_tables.piece_value);
  std::copy(phase, phase + 7, eval_tables.phase_value);
  // The test is "at or below", so an opponent with exactly 1800 phase material already puts the
  // other side in its end-game tables.
  eval_tables.endgame_material = 1800;
  eval_tables.king_shelter_penalty = 20;
  eval_tables.doubled_pawn_penalty = 20;
  eval_tables.pawn_file_bonus = 10;
  eval_tables.rook_mobility_weight = 1;
  Load(eval_tables.knight_table, knight_grid);
  Load(eval_tables.bishop_table, bishop_grid);
  Load(eval_tables.pawn_table_middle, pawn_middle_grid);
  Load(eval_tables.pawn_table_end, pawn_end_grid);
  Load(eval_tables.passed_pawn_table, passed_pawn_grid);
  Load(eval_tables.king_table_middle, king_middle_grid);
  Load(eval_tables.king_table_end, king_end_grid);
  // Only the knight and bishop rows are written here. The other rows stay zero from start-up or
  // from Clear_eval_tables, which the running update relies on.
  std::copy(eval_tables.knight_table, eval_tables.knight_table + 64, eval_tables.placement_table[KNIGHT]);
  std::copy(eval_tables.bishop_table, eval_tables.bishop_table + 64, eval_tables.placement_table[BISHOP]);
  // Runs after every weight is set, so no cached pawn score from earlier weights survives.
  Clear_pawn_cache();
}

// Returns every value to its start-up zero, so evaluation scores read 0 until the next
// Init_eval_tables.
void Clear_eval_tables() {
  std::fill(eval_tables.piece_value, eval_tables.piece_value + 7, 0);
  std::fill(eval_tables.phase_value, eval_tables.phase_value + 7, 0);
  eval_tables.endgame_material = 0;
  eval_tables.king_shelter_penalty = 0;
  eval_tables.doubled_pawn_penalty = 0;
  eval_tables.pawn_file_bonus = 0;
  eval_tables.rook_mobility_weight = 0;
  for (std::int32_t* table :
       {eval_tables.knight_table, eval_tables.bishop_table, eval_tables.pawn_table_middle, eval_tables.pawn_table_end,
        eval_tables.passed_pawn_table, eval_tables.king_table_middle, eval_tables.king_table_end})
    std::fill(table, table + 64, 0);
  // Zeroes all eight rows, the knight and bishop rows included.
  for (auto& row : eval_tables.placement_table) std::fill(row, row + 64, 0);
  Clear_pawn_cache();
}
