#include "search/quiesce.h"

#include "board/colour.h"
#include "board/make_move_inline.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "protocol/poll.h"
#include "search/control.h"
#include "search/ordering.h"
#include "search/pv.h"
#include "search/search_move.h"
#include "search/search_values.h"

namespace {

// How far the stand-pat value may lie below the bound before pawns, then minor
// pieces, then rooks are no longer worth capturing.
constexpr std::int32_t THIN_PAWNS = 160;
constexpr std::int32_t THIN_MINORS = 500;
constexpr std::int32_t THIN_ROOKS = 700;

// Quiesce for a node on the principal variation (PV) or off it: the two are
// compiled apart, since nearly every node is off it and keeps no line.
template <Colour C, bool PV>
std::int32_t Quiesce_node(Search& s, Board& board, std::int32_t alpha, std::int32_t beta, std::int32_t ply) {
  using S = Side<C>;
  constexpr Colour them = S::them;
  Count_quiesce_node(s);

  // Step 0. The input and the clock, now and then: a quiescence tree below a
  // single horizon call can be huge. Once the search is stopped no node
  // expands any more; the values that come back up are thrown away by the
  // alpha-beta and root searches, which store nothing after a stop.
  SearchControl& control = s.control;
  if (++control.quiesce_count > QUIESCE_POLL_INTERVAL) [[unlikely]]
    Poll_input(s);
  if (control.stop) [[unlikely]]
    return 0;

  // Step 1. Stand pat. The side to move need not capture: the static value is
  // a floor (for White; a ceiling for Black), and if it already reaches the
  // cut-off bound nothing needs searching.
  const std::int32_t stand = Evaluate(board, s.running_eval) + board.eval;
  bool raised = false;
  // The gap by which the stand-pat value falls short of the side's bound.
  std::int32_t shortfall;
  if constexpr (C == White) {
    if (stand > alpha) {
      if (stand >= beta) return stand;
      alpha = stand;
      raised = true;
    }
    shortfall = alpha - stand;
  } else {
    if (stand < beta) {
      if (stand <= alpha) return stand;
      beta = stand;
      raised = true;
    }
    shortfall = stand - beta;
  }

  // Step 2. Depth guard. On the principal variation no capture is tried so
  // deep that the line would outgrow its arrays.
  if constexpr (PV) {
    if (ply > MAX_SEARCH_PLY) {
      if (raised) Set_best_line(s, ply, stand);
      return stand;
    }
  }

  // Step 3. Captures worth trying. Victims too small to bring the value back
  // to the bound are left out of the generation; the captures are tried in
  // order of victim and attacker.
  const auto& enemy = S::enemy_pieces(board);
  Bitboard targets = S::enemy_all(board);
  if (shortfall > THIN_PAWNS) targets &= ~enemy[PAWN];
  if (shortfall > THIN_MINORS) targets &= ~(enemy[KNIGHT] | enemy[BISHOP]);
  if (shortfall > THIN_ROOKS) targets &= ~enemy[ROOK];
  MoveList list;
  Generate_captures<C>(board, list, targets);
  std::int32_t best = stand;
  PV_line line;
  UndoInfo undo;
  const NodeState saved = Node_state(s, board);

  // Step 4. Search each capture; a king capture means the previous move was
  // illegal, and the line is won at once.
  // The captures are sorted as they are reached (Sort_pass): the order of
  // Sort_moves, without the passes for the captures after a cut-off.
  for (int i = 0; i < list.capture_count; ++i) {
    Sort_pass(list, i);
    const Move m = list.move[i];
    if constexpr (PV) s.current_line[ply] = m;
    if (Captured_piece(m) == KING) {
      // The opponent left its king en prise: the line ends before the capture.
      const std::int32_t value = Win_at<C>(ply);
      if constexpr (PV) Set_best_line(s, ply, value);
      return value;
    }
    Search_make_capture<C>(s, board, undo, m);
    const std::int32_t v = Quiesce_node<them, PV>(s, board, alpha, beta, ply + 1);
    Search_unmake_capture<C>(s, board, undo, m, saved);
    if (!Better<C>(v, best)) continue;
    best = v;
    if constexpr (C == White) {
      if (v <= alpha) continue;
      if (v >= beta) return v;
      if constexpr (PV) Save_best_line(s, line);
      alpha = v;
    } else {
      if (v >= beta) continue;
      if (v <= alpha) return v;
      if constexpr (PV) Save_best_line(s, line);
      beta = v;
    }
    raised = true;
  }

  // Step 5. The result, with the line to it on the principal variation: the
  // stand-pat position itself, or the line of the best capture.
  if (!raised) return best;
  if constexpr (PV) {
    if (best == stand) {
      Set_best_line(s, ply, stand);
    } else {
      Restore_best_line(s, line);
    }
  }
  return best;
}

}  // namespace

template <Colour C>
std::int32_t Quiesce(Search& s, Board& board, std::int32_t alpha, std::int32_t beta, std::int32_t ply, bool pv) {
  return pv ? Quiesce_node<C, true>(s, board, alpha, beta, ply) : Quiesce_node<C, false>(s, board, alpha, beta, ply);
}

template std::int32_t Quiesce<White>(Search&, Board&, std::int32_t, std::int32_t, std::int32_t, bool);
template std::int32_t Quiesce<Black>(Search&, Board&, std::int32_t, std::int32_t, std::int32_t, bool);
