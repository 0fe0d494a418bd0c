#include "search/alpha_beta.h"

#include "board/colour.h"
#include "board/make_move_inline.h"
#include "board/movegen.h"
#include "hash/hash_table.h"
#include "hash/keys.h"
#include "search/ordering.h"
#include "search/pv.h"
#include "search/search_move.h"
#include "search/search_values.h"

namespace {

// Plies the null move takes off, and the verification search when much depth remains.
constexpr int NULL_REDUCTION = 4;
constexpr int VERIFY_REDUCTION = 5;
constexpr int VERIFY_FROM = 6;

template <Colour C>
std::int32_t Probe(std::uint64_t key, std::int32_t ply, std::int32_t depth, std::int32_t alpha, std::int32_t beta) {
  return C == White ? Probe_white(key, ply, depth, alpha, beta) : Probe_black(key, ply, depth, alpha, beta);
}

// The null window just on the side's own bound: (alpha, alpha + 1) for White,
// (beta - 1, beta) for Black.
template <Colour C>
struct NullWindow {
  std::int32_t low, high;
};
template <Colour C>
NullWindow<C> Null_window(std::int32_t alpha, std::int32_t beta) {
  if constexpr (C == White) {
    return {alpha, alpha + 1};
  } else {
    return {beta - 1, beta};
  }
}

// Whether a reply's value gets past the mover's own bound (and must be searched again or in full).
template <Colour C>
bool Beats_bound(std::int32_t v, std::int32_t alpha, std::int32_t beta) {
  return C == White ? v > alpha : v < beta;
}

}  // namespace

template <Colour C>
std::int32_t Alpha_beta_node(Search& s, Board& board, std::int32_t alpha, std::int32_t beta, const Node node) {
  constexpr Colour them = Side<C>::them;
  SearchControl& control = s.control;
  const std::int32_t ply = node.ply;

  // Step 1. Repetition. A position seen before on the path or in the game is a
  // draw; it is tested before the table, whose entry may come from another path.
  if (Is_repetition(s, ply)) {
    if (node.pv) Set_best_line(s, ply, 0);
    return 0;
  }

  // Step 2. Table probe. Off the principal variation a stored value that fits
  // the window ends the node; on it the line must be searched to be reported.
  const std::uint64_t key0 = board.hash_key;
  if (!node.pv) {
    const std::int32_t v = Probe<C>(key0, ply, control.iteration_depth, alpha, beta);
    if (v != HASH_NO_HIT) return v;
  }

  // Step 3. Null move. If the side may pass and a shallow search still reaches
  // its cut-off bound, a real move would too: the node is cut off cheaply. Not
  // in check (passing would be illegal), not after an ordinary capture (the
  // recapture must be seen), not twice on one path, not on the principal
  // variation.
  const std::int32_t r = node.depth - ply;
  if (!node.below_null && r >= 2 && !node.pv && node.prev_move_type != MOVE_CAPTURE && !node.in_check) {
    const std::uint64_t nodes = control.nodes;
    const NullUndo null_undo = Search_make_null<C>(board);
    const NullWindow<C> window = Null_window<C>(alpha, beta);
    // The opponent has just made a legal move, so the passing side's king is
    // not attacked: its reply starts with in_check false.
    const Node reply{node.depth - NULL_REDUCTION, ply + 1, node.prev_move_type, false, false, true};
    const std::int32_t v = Alpha_beta<them>(s, board, window.low, window.high, reply);
    // The null-move search is a probe, not part of the tree: its nodes are not
    // counted in the iteration's figure.
    control.nodes = nodes;
    Search_unmake_null<C>(board, null_undo);
    // The side passes and still reaches its cut-off bound.
    const bool passes = C == White ? v >= beta : v <= alpha;
    if (passes) {
      if (r < VERIFY_FROM) return v;
      // With much depth left a null-move cut-off is checked by a reduced search
      // of the side's own moves, which catches zugzwang.
      const NullWindow<them> verify = Null_window<them>(alpha, beta);
      const Node reduced{node.depth - VERIFY_REDUCTION, ply, node.prev_move_type, false, false, true};
      const std::int32_t w = Alpha_beta<C>(s, board, verify.low, verify.high, reduced);
      if (C == White && w >= beta) return beta;
      if (C == Black && w <= alpha) return alpha;
    }
  }

  // Step 4. Moves and their order: captures by victim and attacker, then the
  // killers of this ply, the stored best move first of all. A good order is
  // what makes the null windows and reductions below pay.
  // The check test after each move relies on `in_check` being exact: callers
  // pass what their check test found, or false where the side cannot be in
  // check (after a null move).
  const KingGuard guard = Guard_king<C>(board, node.in_check);
  MovePicker<C> picker(board, node.in_check, MoveOrder{s.killers.first[ply], s.killers.second[ply], Hash_move(key0)},
                       guard, !node.pv);

  const std::int32_t alpha0 = alpha;
  const std::int32_t beta0 = beta;
  std::int32_t best = Worst_for<C>();
  Move best_move = 0;
  Move last_best_move = 0;
  bool any_legal = false;
  bool raised = false;
  PV_line line;
  UndoInfo undo;
  const NodeState saved = Node_state(s, board);

  // Step 5. The move loop.
  for (Move m = picker.Next(); m; m = picker.Next()) {
    // Step 5a. Make the move; one that leaves the king attacked is passed over.
    if (!Search_make<C>(s, board, undo, m, ply, guard)) continue;
    Count_node(control);
    any_legal = true;
    if (node.pv) s.current_line[ply] = m;

    // Step 5b. Extensions. A check is answered a ply deeper, so the horizon
    // never falls on a position whose only moves are check evasions; on the
    // principal variation so is a capture by a piece whose code is not above
    // the captured one's (pawn, knight, bishop, rook, queen, king: a knight
    // taking a bishop is extended, a bishop taking a knight is not).
    std::int32_t child_depth = node.depth;
    const bool gives_check = Gives_check<C>(board, m);
    if (gives_check) child_depth = node.depth + 1;
    const int t = Move_type(m);
    if (node.pv && t == MOVE_CAPTURE && Moving_piece(m) <= Captured_piece(m)) child_depth = node.depth + 1;

    // Step 5c. Search the reply. The first move of a principal-variation node
    // gets the full window; every other move only has to show, on a null
    // window, that it does not beat the bound, and is searched again in full
    // when it does.
    const Node reply{child_depth, ply + 1, t, node.pv, gives_check, node.below_null};
    const Node scout = Off_pv(reply);
    std::int32_t v;
    const NullWindow<C> window = Null_window<C>(alpha, beta);
    if (node.pv) {
      if (picker.First()) {
        v = Alpha_beta<them>(s, board, alpha, beta, reply);
      } else {
        v = Alpha_beta<them>(s, board, window.low, window.high, scout);
        if (Beats_bound<C>(v, alpha, beta)) v = Alpha_beta<them>(s, board, alpha, beta, reply);
      }
    } else {
      // Late moves get a look one ply shallower first, and only one that
      // beats the bound there is searched to full depth. Every other move
      // starts from a value just past the bound, which sends it straight to
      // the full-depth search below.
      if (child_depth - ply >= 3 && picker.Late() && !gives_check && !node.in_check) {
        const Node reduced{child_depth - 1, ply + 1, t, false, false, node.below_null};
        v = Alpha_beta<them>(s, board, window.low, window.high, reduced);
      } else {
        v = C == White ? alpha + 1 : beta - 1;
      }
      if (Beats_bound<C>(v, alpha, beta)) v = Alpha_beta<them>(s, board, window.low, window.high, scout);
    }
    Search_unmake<C>(s, board, undo, m, saved);

    // Step 5d. Keep the best value. A move that reaches the cut-off bound ends
    // the node: a quiet one becomes a killer of this ply, and the table learns
    // the position's refutation. One that only moves the bound is the node's
    // best move so far, and on the principal variation its line is kept.
    if (!Better<C>(v, best)) continue;
    if (Beats_bound<C>(v, alpha, beta)) {
      const bool cutoff = C == White ? v >= beta : v <= alpha;
      if (cutoff) {
        // A stopped search's values stay out of the killers and the table.
        if (!control.stop) {
          if (t != MOVE_CAPTURE) Save_killer(s.killers, ply, m);
          Store_entry(key0, m, v, BOUND_CUTOFF, alpha0, beta0, control.iteration_depth, ply);
        }
        return v;
      }
      if constexpr (C == White) {
        alpha = v;
      } else {
        beta = v;
      }
      raised = true;
      best_move = m;
      if (node.pv) Save_best_line(s, line);
    }
    best = v;
    last_best_move = m;
  }

  // Step 6. No legal move: mate or stalemate. Mates nearer the root score
  // higher, so the search prefers the quickest one.
  if (!any_legal) {
    const std::int32_t v = King_attacked<C>(board) ? Win_at<them>(ply) : 0;
    if (node.pv) Set_best_line(s, ply, v);
    return v;
  }

  // Step 7. Store the result: an exact value when a move moved the bound, else
  // a bound with the best move tried. The window at entry is stored with it
  // (the probe reads value, bound, ply and depth, not the window). A stopped
  // search's values mean nothing and stay out of the table.
  if (raised) {
    if (node.pv) Restore_best_line(s, line);
    if (!control.stop)
      Store_entry(key0, best_move, C == White ? alpha : beta, BOUND_EXACT, alpha0, beta0, control.iteration_depth, ply);
    return best;
  }
  if (!control.stop) Store_entry(key0, last_best_move, best, BOUND_ALL, alpha0, beta0, control.iteration_depth, ply);
  return best;
}

template std::int32_t Alpha_beta_node<White>(Search&, Board&, std::int32_t, std::int32_t, Node);
template std::int32_t Alpha_beta_node<Black>(Search&, Board&, std::int32_t, std::int32_t, Node);
