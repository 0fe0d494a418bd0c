// The quiescence search: stand pat, then captures only, until the position is quiet.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "search/search.h"

// Value (White's point of view) of the position at `ply`, the side to move
// being C; `pv` records the line in the search's best line. The stand-pat
// value reads `board.eval` and the search's running sums, which must hold the
// board's material and running sums (Material_balance, Running_eval_of).
template <Colour C>
std::int32_t Quiesce(Search& s, Board& board, std::int32_t alpha, std::int32_t beta, std::int32_t ply, bool pv);
