/*
 * Out-of-line entry points that instantiate the inline make and unmake templates for each colour.
 * Each unmake needs the undo and move of its matching make.
 */
#include "board/make_move.h"

#include "board/make_move_inline.h"

void Make_move_white(Board& board, UndoInfo& undo, Move m) { Make_move<White>(board, undo, m); }
void Make_move_black(Board& board, UndoInfo& undo, Move m) { Make_move<Black>(board, undo, m); }
void Unmake_move_white(Board& board, const UndoInfo& undo, Move m) { Unmake_move<White>(board, undo, m); }
void Unmake_move_black(Board& board, const UndoInfo& undo, Move m) { Unmake_move<Black>(board, undo, m); }
