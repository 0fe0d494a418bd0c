#include "search/alpha_beta.h"

#include "board/colour.h"
#include "board/make_move_inline.h"
#include "board/movegen.h"
#include "hash/hash_table.h"
#include "hash/keys.h"
#include "search/horizon.h"
#include "search/ordering.h"
#include "search/pv.h"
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

// A reply searched from the move loop or after a null move: the first two
// steps of Alpha_beta below, taken here so that a reply at the horizon goes
// straight to the quiescence search without entering an alpha-beta node.
template <Colour C>
inline std::int32_t Reply(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta,
                          std::int32_t depth, std::int32_t ply, std::int32_t prev_move_type, std::uint8_t pv,
                          std::uint8_t in_check, std::uint8_t null_done) {
  if (control.stop) return 0;
  if (ply >= depth || ply > MAX_SEARCH_PLY) return Horizon<C>(control, board, alpha, beta, pv, ply);
  return Alpha_beta<C>(control, board, alpha, beta, depth, ply, prev_move_type, pv, in_check, null_done);
}

}  // namespace

template <Colour C>
std::int32_t Alpha_beta(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta, std::int32_t depth,
                        std::int32_t ply, std::int32_t prev_move_type, std::uint8_t pv, std::uint8_t in_check,
                        std::uint8_t null_done) {
  constexpr Colour them = Side<C>::them;

  // Step 1. Stopped search. Once "stop" has been read every new node returns at
  // once, so the search unwinds within a few calls; its value means nothing.
  if (control.stop) return 0;

  // Step 2. Horizon. The quiescence search settles the value (and the input is
  // looked at now and then). Check and capture extensions can push a branch
  // past the ply-indexed arrays, so a node that deep is a horizon too.
  if (ply >= depth || ply > MAX_SEARCH_PLY) return Horizon<C>(control, board, alpha, beta, pv, ply);

  // Step 3. Repetition. A position seen before on the path or in the game is a
  // draw; it is tested before the table, whose entry may come from another path.
  if (Is_repetition(ply)) {
    if (pv) Set_best_line(ply, 0);
    return 0;
  }

  // Step 4. Table probe. Off the principal variation a stored value that fits
  // the window ends the node; on it the line must be searched to be reported.
  const std::uint64_t key0 = board.hash_key;
  if (!pv) {
    const std::int32_t v = Probe<C>(key0, ply, control.iteration_depth, alpha, beta);
    if (v != HASH_NO_HIT) return v;
  }

  // Step 5. Null move. If the side may pass and a shallow search still reaches
  // its cut-off bound, a real move would too: the node is cut off cheaply. Not
  // in check (passing would be illegal), not after an ordinary capture (the
  // recapture must be seen), not twice on one path, not on the principal
  // variation.
  const std::int32_t r = depth - ply;
  if (!null_done && r >= 2 && !pv && prev_move_type != MOVE_CAPTURE && !in_check) {
    const std::uint8_t passage_yes = board.taking_passage_yes;
    const std::int32_t passage_x = board.taking_passage_x;
    const std::int32_t passage_y = board.taking_passage_y;
    const std::uint64_t nodes = control.nodes;
    if (passage_yes) board.hash_key ^= En_passant_key(passage_x, passage_y);
    board.hash_key ^= key_white_to_move;
    board.taking_passage_yes = 0;
    board.taking_passage_x = 0;
    board.taking_passage_y = 0;
    board.colour_move = static_cast<std::uint8_t>(them);
    const NullWindow<C> window = Null_window<C>(alpha, beta);
    const std::int32_t v = Reply<them>(control, board, window.low, window.high, depth - NULL_REDUCTION, ply + 1,
                                       prev_move_type, OFF_PV, NOT_IN_CHECK, BELOW_NULL);
    // The null-move search is a probe, not part of the tree: its nodes are not
    // counted in the iteration's figure.
    control.nodes = nodes;
    board.taking_passage_yes = passage_yes;
    board.taking_passage_x = passage_x;
    board.taking_passage_y = passage_y;
    board.colour_move = static_cast<std::uint8_t>(C);
    board.hash_key = key0;
    // The side passes and still reaches its cut-off bound.
    const bool passes = C == White ? v >= beta : v <= alpha;
    if (passes) {
      if (r < VERIFY_FROM) return v;
      // With much depth left a null-move cut-off is checked by a reduced search
      // of the side's own moves, which catches zugzwang.
      const NullWindow<them> verify = Null_window<them>(alpha, beta);
      const std::int32_t w = Alpha_beta<C>(control, board, verify.low, verify.high, depth - VERIFY_REDUCTION, ply,
                                           prev_move_type, OFF_PV, NOT_IN_CHECK, BELOW_NULL);
      if (C == White && w >= beta) return beta;
      if (C == Black && w <= alpha) return alpha;
    }
  }

  // Step 6. Moves and their order: captures by victim and attacker, then the
  // killers of this ply, the stored best move first of all. A good order is
  // what makes the null windows and reductions below pay. The quiet moves are
  // generated only when the loop reaches them: most nodes are cut off before.
  const MoveOrder order{killer_1[ply], killer_2[ply], Hash_move(key0)};
  MoveList list;
  Order_first_moves<C>(board, list, in_check != 0, order);
  // Moves after the captures and the two killers count as late.
  const int late_limit = list.capture_count + 2;
  const KingGuard guard = Guard_king<C>(board, in_check != 0);

  const std::int32_t alpha0 = alpha;
  const std::int32_t beta0 = beta;
  std::int32_t best = Worst_for<C>();
  int best_index = 0;
  int last_best_index = 0;
  bool any_legal = false;
  bool raised = false;
  PV_line line;
  UndoInfo undo;
  const RunningEval running = running_eval;
  // Step 7. The move loop.
  for (int i = 0; i < list.move_count; ++i) {
    // Step 7a. Make the move; a pseudo-legal move that leaves the king
    // attacked is taken back and passed over. The guard relies on `in_check`
    // being exact: callers pass what their check test found, or NOT_IN_CHECK
    // where the side cannot be in check (after a null move: the passing side's
    // opponent has just made a legal move, so its king was not attacked).
    Move m = list.move[i];
    if (m == QUIET_PART) [[unlikely]] {
      // The whole list, whose first i moves are those searched already.
      Order_moves<C>(board, list, in_check != 0, order);
      if (i == list.move_count) break;
      m = list.move[i];
    }
    if (!Make_legal_move<C>(board, undo, m, guard)) continue;
    Count_node(control);
    any_legal = true;
    if (pv) current_line[ply] = m;
    Update_key<C>(board, undo, m);
    path_keys[ply + 1] = board.hash_key;
    Update_running_eval<C>(running_eval, m);

    // Step 7b. Extensions. A check is answered a ply deeper, so the horizon
    // never falls on a position whose only moves are check evasions; on the
    // principal variation so is a capture of an equal or bigger piece.
    std::int32_t child_depth = depth;
    const std::uint8_t gives_check = King_attacked<them>(board) != 0;
    if (gives_check) child_depth = depth + 1;
    const int t = Move_type(m);
    if (pv && t == MOVE_CAPTURE && Moving_piece(m) <= Captured_piece(m)) child_depth = depth + 1;

    // Step 7c. Search the reply. The first move of a principal-variation node
    // gets the full window; every other move only has to show, on a null
    // window, that it does not beat the bound, and is searched again in full
    // when it does.
    std::int32_t v;
    const NullWindow<C> window = Null_window<C>(alpha, beta);
    if (pv) {
      if (i == 0) {
        v = Reply<them>(control, board, alpha, beta, child_depth, ply + 1, t, ON_PV, gives_check, null_done);
      } else {
        v = Reply<them>(control, board, window.low, window.high, child_depth, ply + 1, t, OFF_PV, gives_check,
                        null_done);
        if (Beats_bound<C>(v, alpha, beta))
          v = Reply<them>(control, board, alpha, beta, child_depth, ply + 1, t, ON_PV, gives_check, null_done);
      }
    } else {
      // Late moves get a look one ply shallower first, and only one that
      // beats the bound there is searched to full depth. Every other move
      // starts from a value just past the bound, which sends it straight to
      // the full-depth search below.
      if (i > late_limit && !gives_check && !in_check && child_depth - ply >= 3) {
        v = Reply<them>(control, board, window.low, window.high, child_depth - 1, ply + 1, t, OFF_PV, NOT_IN_CHECK,
                        null_done);
      } else {
        v = C == White ? alpha + 1 : beta - 1;
      }
      if (Beats_bound<C>(v, alpha, beta))
        v = Reply<them>(control, board, window.low, window.high, child_depth, ply + 1, t, OFF_PV, gives_check,
                        null_done);
    }
    Unmake_move<C>(board, undo, m);
    board.hash_key = key0;
    running_eval = running;

    // Step 7d. Keep the best value. A move that reaches the cut-off bound ends
    // the node: a quiet one becomes a killer of this ply, and the table learns
    // the position's refutation. One that only moves the bound is the node's
    // best move so far, and on the principal variation its line is kept.
    if (!Better<C>(v, best)) continue;
    if (Beats_bound<C>(v, alpha, beta)) {
      const bool cutoff = C == White ? v >= beta : v <= alpha;
      if (cutoff) {
        // A stopped search's values stay out of the killers and the table.
        if (!control.stop) {
          if (t != MOVE_CAPTURE) Save_killer(ply, list, i);
          Store_entry(key0, list, i, v, BOUND_CUTOFF, alpha0, beta0, control.iteration_depth, ply);
        }
        return v;
      }
      if constexpr (C == White) {
        alpha = v;
      } else {
        beta = v;
      }
      raised = true;
      best_index = i;
      if (pv) Save_best_line(line);
    }
    best = v;
    last_best_index = i;
  }

  // Step 8. No legal move: mate or stalemate. Mates nearer the root score
  // higher, so the search prefers the quickest one.
  if (!any_legal) {
    const std::int32_t v = King_attacked<C>(board) ? Win_at<them>(ply) : 0;
    if (pv) Set_best_line(ply, v);
    return v;
  }
  // Step 9. Store the result: an exact value when a move moved the bound, else
  // a bound with the best move tried. The window at entry is stored with it
  // (the probe reads value, bound, ply and depth, not the window). A stopped
  // search's values mean nothing and stay out of the table.
  if (raised) {
    if (pv) Restore_best_line(line);
    if (!control.stop)
      Store_entry(key0, list, best_index, C == White ? alpha : beta, BOUND_EXACT, alpha0, beta0,
                  control.iteration_depth, ply);
    return best;
  }
  if (!control.stop)
    Store_entry(key0, list, last_best_index, best, BOUND_ALL, alpha0, beta0, control.iteration_depth, ply);
  return best;
}

template std::int32_t Alpha_beta<White>(SearchControl&, Board&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::int32_t, std::uint8_t, std::uint8_t, std::uint8_t);
template std::int32_t Alpha_beta<Black>(SearchControl&, Board&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::int32_t, std::uint8_t, std::uint8_t, std::uint8_t);

std::int32_t Alpha_beta_white(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta,
                              std::int32_t depth, std::int32_t ply, std::int32_t prev_move_type, std::uint8_t pv,
                              std::uint8_t in_check, std::uint8_t null_done) {
  return Alpha_beta<White>(control, board, alpha, beta, depth, ply, prev_move_type, pv, in_check, null_done);
}
std::int32_t Alpha_beta_black(SearchControl& control, Board& board, std::int32_t alpha, std::int32_t beta,
                              std::int32_t depth, std::int32_t ply, std::int32_t prev_move_type, std::uint8_t pv,
                              std::uint8_t in_check, std::uint8_t null_done) {
  return Alpha_beta<Black>(control, board, alpha, beta, depth, ply, prev_move_type, pv, in_check, null_done);
}
