// Where the alpha-beta search hands over to the quiescence search. The search
// has the only thread, so its horizon is also where it looks at the input and
// at the clock, once in a while.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "protocol/poll.h"
#include "search/quiesce.h"
#include "search/search.h"

// Horizon calls between two looks at the input.
constexpr std::int32_t POLL_INTERVAL = 50000;

// Hands a node at its horizon to the quiescence search, looking at the input
// first on every 50,001st call.
template <Colour C>
inline std::int32_t Horizon(Search& s, Board& board, std::int32_t alpha, std::int32_t beta, bool pv, std::int32_t ply) {
  if (s.control.poll_count > POLL_INTERVAL) [[unlikely]]
    Poll_input(s);
  ++s.control.poll_count;
  return Quiesce<C>(s, board, alpha, beta, ply, pv);
}
