// One iteration at the root: every root move searched to the iteration's depth.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/move.h"
#include "search/search.h"

// Searches the root list at `depth`, C to move. Leaves the best move's squares
// in the control record, its line in the search's best line and each move's
// value in the list's scores (the next iteration's order). Returns the best
// value; a search stopped before its first legal move was fully searched
// returns NO_VALUE from C's side (-NO_VALUE for White) and changes neither the
// best move nor the best line. `board.eval` and the search's running sums must
// hold the board's material and running sums (Material_balance, Running_eval_of).
template <Colour C>
std::int32_t Root_search(Search& s, Board& board, MoveList& list, std::int32_t depth);
