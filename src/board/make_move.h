// Playing a move on the board and taking it back.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/move.h"

// What make saves so that unmake (and the key update) can restore it: the
// board's fields from the side to move to the castling flags, in the board's
// own layout, so that they are saved and put back as one block.
struct UndoInfo {
  std::uint8_t colour_move;
  std::uint8_t taking_passage_yes;
  std::int32_t taking_passage_x;
  std::int32_t taking_passage_y;
  std::uint8_t castling_Q;
  std::uint8_t castling_K;
  std::uint8_t castling_q;
  std::uint8_t castling_k;
};

// Plays `m`, a move generated for this very position; `hash_key` is not touched.
void Make_move_white(Board& board, UndoInfo& undo, Move m);
void Make_move_black(Board& board, UndoInfo& undo, Move m);
// Takes back `m`, the move last made with `undo`.
void Unmake_move_white(Board& board, const UndoInfo& undo, Move m);
void Unmake_move_black(Board& board, const UndoInfo& undo, Move m);
