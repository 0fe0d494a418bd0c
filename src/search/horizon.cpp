/*
 * Gives the horizon step one plain function per colour, each passing its arguments on to the
 * templated Horizon.
 */
#include "search/horizon.h"

std::int32_t Horizon_white(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta, std::uint8_t pv,
                           std::int32_t ply) {
  return Horizon<White>(control, board, alpha, beta, pv, ply);
}
std::int32_t Horizon_black(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta, std::uint8_t pv,
                           std::int32_t ply) {
  return Horizon<Black>(control, board, alpha, beta, pv, ply);
}
