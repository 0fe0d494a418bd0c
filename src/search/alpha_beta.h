// The alpha-beta search below the root: White maximises, Black minimises, and
// every value is seen from White's side.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "search/control.h"

// Names for the byte flags of the alpha-beta calls.
constexpr std::uint8_t ON_PV = 1;  // `pv`: full window for the first move, line recorded
constexpr std::uint8_t OFF_PV = 0;
constexpr std::uint8_t NOT_IN_CHECK = 0;   // `in_check`: the parent's move gave no check
constexpr std::uint8_t BELOW_NULL = 1;     // `null_done`: a null move or its verification lies above
constexpr std::uint8_t NO_NULL_ABOVE = 0;  // `null_done`: the root's replies

// Value of the position at `ply`, C to move; the node hands over to the
// quiescence search once ply reaches `depth`. `pv` marks the principal
// variation, `in_check` a side to move in check, `null_done` a null move
// somewhere above. Like the root and quiescence searches it expects
// `board.eval` and `running_eval` to hold the board's material and running
// sums (Material_balance, Running_eval_of), as the deepening sets them.
template <Colour C>
std::int32_t Alpha_beta(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta, std::int32_t depth,
                        std::int32_t ply, std::int32_t prev_move_type, std::uint8_t pv, std::uint8_t in_check,
                        std::uint8_t null_done);

std::int32_t Alpha_beta_white(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta,
                              std::int32_t depth, std::int32_t ply, std::int32_t prev_move_type, std::uint8_t pv,
                              std::uint8_t in_check, std::uint8_t null_done);
std::int32_t Alpha_beta_black(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta,
                              std::int32_t depth, std::int32_t ply, std::int32_t prev_move_type, std::uint8_t pv,
                              std::uint8_t in_check, std::uint8_t null_done);
