#include "search/deepening.h"

#include <algorithm>
#include <cmath>

#include "board/colour.h"
#include "board/make_move_inline.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "hash/game_keys.h"
#include "hash/keys.h"
#include "protocol/output.h"
#include "protocol/report.h"
#include "search/control.h"
#include "search/pv.h"
#include "search/root.h"
#include "search/search_values.h"

Search main_search;

namespace {

constexpr int MAX_ITERATIONS = 50;

// The first move of the list that does not leave the mover's king attacked, or 0.
template <Colour C>
Move First_legal(Board& board, const MoveList& list) {
  UndoInfo undo;
  for (int i = 0; i < list.move_count; ++i) {
    const Move m = list.move[i];
    if (!Make_legal_move<C>(board, undo, m)) continue;
    Unmake_move<C>(board, undo, m);
    return m;
  }
  return 0;
}

}  // namespace

void Deepening(Search& s, Board& board, const GameRecord& game, const GoLimits& limits) {
  SearchControl& control = s.control;
  const bool white = board.colour_move == White;

  // Step 1. The time budget and depth limit of this "go", and a fresh stop flag.
  const TimeBudget budget = Time_budget(board.colour_move, game.game_key_count, limits);
#ifdef TALVEX_FUZZ
  const std::int32_t depth_limit = std::min(budget.depth_limit, FUZZ_MAX_DEPTH);
#else
  const std::int32_t depth_limit = budget.depth_limit;
#endif
  control.abort_time = budget.abort_time;
  control.deadline_ms = budget.hard_time > 0.0 ? Clock_ms() + std::llround(budget.hard_time * 1000.0) : -1;
  control.poll_count = 0;
  control.quiesce_count = 0;
  control.stop = 0;

  // Step 2. Fresh material and key for the root. Both are then kept by make
  // and unmake; the copies here are checked after every iteration. The
  // evaluation's running sums start from the root's pieces too.
  const std::int32_t test_eval = Material_balance(board);
  board.eval = test_eval;
  s.running_eval = Running_eval_of(board);
  Full_key(board);
  const std::uint64_t saved_key = board.hash_key;
  // Step 3. The path's keys, each its own index until written, with the root
  // at 0: the repetition test then finds nothing on an unwritten entry.
  for (int k = 0; k < PATH_KEYS; ++k) s.path_keys[k] = static_cast<std::uint64_t>(k);
  s.path_keys[0] = board.hash_key;
  s.game = &game;

  // Step 4. The root list is generated once; each iteration reorders it by
  // the values of the last one. The first legal move is the answer when no
  // iteration finishes a move.
  MoveList list;
  Generate_all_moves(board, list);
  const Move first_legal = white ? First_legal<White>(board, list) : First_legal<Black>(board, list);

  // Step 5. Iterations at depth 1, 2, ... The last one that searched at
  // least one root move to its end gives the value and line.
  bool searched = false;
  std::int32_t searched_value = 0;
  PV_line searched_line{};
  bool mate = false;
  for (int i = 1; i <= depth_limit; ++i) {
    if (mate || i > MAX_ITERATIONS || control.stop) break;
    // The move time's hard limit: no iteration starts after it (the first
    // always runs, and the poll cuts it short if need be).
    if (i > 1 && Past_deadline(control, Clock_ms())) break;
    control.nodes = 0;
    s.clock.clock_start = Clock_ms();
    std::int32_t value = white ? Root_search<White>(s, board, list, i) : Root_search<Black>(s, board, list, i);
    Read_clock(s.clock);
    s.totals.iteration_nodes += control.nodes;

    if (control.stop && value == (white ? -NO_VALUE : NO_VALUE)) {
      // Stopped before any root move was searched to the end: the previous
      // iteration's result stands.
      value = searched_value;
      Restore_best_line(s, searched_line);
    } else {
      searched = true;
      searched_value = value;
      Save_best_line(s, searched_line);
    }

    // Self-checks: after a whole iteration of make and unmake the
    // incremental material and key must equal the fresh ones of step 2.
    if (test_eval != board.eval) Write_text("ERROR test_eval != bitboard->eval\n");
    if (saved_key != board.hash_key) Write_text("\nERROR HESH Test_Deepening \n");
    // The iteration's line; then stop on a mate found, or when this
    // iteration alone took longer than the time per move, since the next
    // would take longer still.
    Report_iteration(value, white, i, control.nodes, s.clock.elapsed, s.best_line);
    const std::int32_t own = white ? value : -value;
    mate = own > MATE_REPORT || own < -MATE_REPORT;
    if (budget.time_per_move != -1.0 && budget.time_per_move < s.clock.elapsed && i >= 2) break;
  }

  // Step 6. The answer: "0000" with no legal move, the first legal move when
  // no iteration finished one, else the best move's squares as the root
  // search kept them. Those squares must agree with the line; a difference is
  // reported as an "ERROR" line.
  if (saved_key != board.hash_key) Write_text("\nERROR HESH Test_Deepening \n");
  if (first_legal == 0) {
    Report_bestmove(0);
    return;
  }
  if (!searched) {
    // No iteration searched a root move to its end (none ran, or the first
    // was stopped before its first move was done): the first legal move in
    // generation order.
    control.best_from = Move_from(first_legal);
    control.best_to = Move_to(first_legal);
    Report_bestmove(first_legal);
    return;
  }
  const Move best = s.best_line.move[0];
  Report_bestmove(Make_move_word(0, Move_type(best), control.best_from, control.best_to, 0));
  if (control.best_from != Move_from(best)) Write_text("ERROR from(Deepening)\n");
  if (control.best_to != Move_to(best)) Write_text("ERROR to(Deepening)\n");
}
