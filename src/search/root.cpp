#include "search/root.h"

#include "board/board_check.h"
#include "board/colour.h"
#include "board/make_move_inline.h"
#include "board/movegen.h"
#include "hash/hash_table.h"
#include "hash/keys.h"
#include "protocol/output.h"
#include "protocol/report.h"
#include "search/alpha_beta.h"
#include "search/ordering.h"
#include "search/pv.h"
#include "search/search_move.h"
#include "search/search_values.h"

template <Colour C>
std::int32_t Root_search(Search& s, Board& board, MoveList& list, std::int32_t depth) {
  constexpr Colour them = Side<C>::them;
  SearchControl& control = s.control;

  // Step 1. A fresh iteration: its depth for the table, a new poll count and
  // stop flag, and killers that belong to this iteration's tree only.
  control.iteration_depth = depth;
  control.poll_count = 0;
  control.stop = 0;
  Clear_killers(s.killers);
  const std::uint64_t key0 = board.hash_key;

  // Step 2. Order the root list by the values of the last iteration, the
  // stored best move first, so the best move so far is searched first.
  Sort_moves(list);
  Move_first(list, Hash_move(key0));

  // Step 3. A copy of the board, compared field by field with the board after
  // the loop: a make/unmake fault shows as a "white test_" line, not as a
  // silently wrong search.
  Board copy;
  Copy_board(copy, board);

  std::int32_t best = Worst_for<C>();
  bool any_legal = false;
  bool found_best = false;
  int number = 1;
  PV_line p_PV_best_point;
  UndoInfo undo;
  const NodeState saved = Node_state(s, board);

  // Step 4. The move loop.
  for (int i = 0; i < list.move_count; ++i) {
    // Step 4a. Make the move; an illegal one sorts last in the next iteration.
    const Move m = list.move[i];
    if (!Search_make<C>(s, board, undo, m, 0)) {
      list.score[i] = C == White ? -MATE_VALUE : MATE_VALUE;  // sorts it last for its side
      continue;
    }
    Count_node(control);
    any_legal = true;
    Report_currmove(m, number, depth);
    s.current_line[0] = m;
    const bool gives_check = King_attacked<them>(board) != 0;

    // Step 4b. Search the reply, a check a ply deeper. The first move gets the
    // full window; later ones must first beat the best on a null window.
    const Node reply{gives_check ? depth + 1 : depth, 1, Move_type(m), true, gives_check, false};
    const std::int32_t low = C == White ? best : -NO_VALUE;
    const std::int32_t high = C == White ? NO_VALUE : best;
    std::int32_t v;
    if (i == 0) {
      v = Alpha_beta<them>(s, board, low, high, reply);
    } else {
      const Node scout = Off_pv(reply);
      if constexpr (C == White) {
        v = Alpha_beta<them>(s, board, best, best + 1, scout);
      } else {
        v = Alpha_beta<them>(s, board, best - 1, best, scout);
      }
      if (Better<C>(v, best)) v = Alpha_beta<them>(s, board, low, high, reply);
    }
    Search_unmake<C>(s, board, undo, m, saved);
    // A move whose search was cut short has no value to compare or to store,
    // and the moves after it are not searched at all: the answer is due.
    if (control.stop) break;
    list.score[i] = v;

    // Step 4c. A new best move. Its squares are kept for "bestmove" and it is
    // stored twice under the root's key: first as a bound, then as an exact
    // value, so the entry ends exact and carries the move the next iteration
    // searches first. The line that led to it is kept, and must end in the
    // same value; a difference is reported as an "ERROR" line.
    if (Better<C>(v, best)) {
      control.best_from = Move_from(m);
      control.best_to = Move_to(m);
      Store_entry(key0, m, v, BOUND_ALL, -NO_VALUE, NO_VALUE, control.iteration_depth, 0);
      best = v;
      Save_best_line(s, p_PV_best_point);
      found_best = true;
      if (v != p_PV_best_point.score_move) Write_text(C == White ? "ERROR white value \n" : "ERROR black value \n");
      Store_entry(key0, m, v, BOUND_EXACT, -NO_VALUE, NO_VALUE, control.iteration_depth, 0);
    }

    // Step 4d. Report the best line so far after every root move.
    ++number;
    Report_line(best, p_PV_best_point, depth, C == White, control.nodes);
  }

  // Step 5. The board must be as it was before the loop.
  Check_board(copy, board);

  // Step 6. No legal move at the root: mate or stalemate.
  if (!any_legal) {
    const std::int32_t v = King_attacked<C>(board) ? Win_at<them>(0) : 0;
    Set_best_line(s, 0, v);
    return v;
  }
  if (found_best) Restore_best_line(s, p_PV_best_point);
  return best;
}

template std::int32_t Root_search<White>(Search&, Board&, MoveList&, std::int32_t);
template std::int32_t Root_search<Black>(Search&, Board&, MoveList&, std::int32_t);
