// The alpha-beta search below the root: White maximises, Black minimises, and
// every value is seen from White's side.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "search/horizon.h"
#include "search/search.h"

// What a node of the alpha-beta search knows besides its window.
struct Node {
  std::int32_t depth;           // the ply at which its line reaches the horizon
  std::int32_t ply;             // its distance from the root
  std::int32_t prev_move_type;  // the type of the move that led to it
  bool pv;                      // on the principal variation: the first move gets the full window, the line is kept
  bool in_check;                // the side to move is in check: exact, the check test and the null move rely on it
  bool below_null;              // a null move or its verification lies above: no second null move
};

// The same node off the principal variation.
constexpr Node Off_pv(Node node) {
  node.pv = false;
  return node;
}

// Value of the position of `node`, C to move, from a node that has not reached
// its horizon. Like the root and quiescence searches it expects `board.eval`
// and the search's running sums to hold the board's material and running
// sums (Material_balance, Running_eval_of), as the deepening sets them.
template <Colour C>
std::int32_t Alpha_beta_node(Search& s, Board& board, std::int32_t alpha, std::int32_t beta, Node node);

// Value of the position of `node`, C to move. Once "stop" has been read every
// new node returns 0 at once, so the search unwinds within a few calls; its
// value means nothing. A node at its horizon goes to the quiescence search
// (the input is looked at now and then), and so does one so deep that check
// and capture extensions would push it past the ply-indexed arrays.
template <Colour C>
inline std::int32_t Alpha_beta(Search& s, Board& board, std::int32_t alpha, std::int32_t beta, Node node) {
  if (s.control.stop) return 0;
  if (node.ply >= node.depth || node.ply > MAX_SEARCH_PLY) return Horizon<C>(s, board, alpha, beta, node.pv, node.ply);
  return Alpha_beta_node<C>(s, board, alpha, beta, node);
}
