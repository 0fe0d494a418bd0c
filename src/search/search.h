// Everything one search owns, in one record that the driver hands down to the
// root, alpha-beta and quiescence searches and to the input poll: the control
// record and clock, the killers, the lines, the keys of the search path and
// the evaluation's running sums.
#pragma once

#include <cstdint>

#include "board/move.h"
#include "eval/evaluate.h"
#include "hash/game_keys.h"
#include "search/control.h"

// The deepest ply at which the alpha-beta search still expands a node, and at
// which the quiescence search still makes a capture. Every ply-indexed array
// is sized from it, with room for the plies below it.
constexpr int MAX_SEARCH_PLY = 100;
// A line holds the moves of plies 0 to MAX_SEARCH_PLY.
constexpr int PV_MOVES = MAX_SEARCH_PLY + 1;
// The path's moves, with room for the quiescence plies that write theirs past the last line move.
constexpr int CURRENT_LINE_MOVES = MAX_SEARCH_PLY + 3;
// The path's keys, seeded in full at the root (entries past the deepest node are never read).
constexpr int PATH_KEYS = MAX_SEARCH_PLY + 20;
// A killer pair for every ply that expands a node.
constexpr int KILLER_PLIES = MAX_SEARCH_PLY + 1;

struct PV_line {
  Move move[PV_MOVES];      // move[0] is the root move
  std::int32_t score_move;  // White's value of the leaf the line ends in
  std::int32_t length;
};

// Newest and previous quiet-ish move that caused a cut-off at each ply; 0 is none.
struct Killers {
  Move first[KILLER_PLIES];
  Move second[KILLER_PLIES];
};

struct Search {
  SearchControl control;
  SearchClock clock;  // the running iteration's
  Killers killers;
  // The line of the most recent leaf value that travelled up unrefuted: at the
  // end of an iteration, its principal variation.
  PV_line best_line;
  // The move made at each ply of the path being searched (written in PV nodes).
  Move current_line[CURRENT_LINE_MOVES];
  // The key of the position at each ply of the path; entry 0 is the root.
  std::uint64_t path_keys[PATH_KEYS];
  // The evaluation's running sums of the position being searched: set at the
  // root, brought along by every move the searches make and put back when
  // they take it back.
  RunningEval running_eval;
  SearchTotals totals;  // since start-up, for the bench
  // The game up to the root, for the repetition test; set by the driver.
  const GameRecord* game;
};

// The search that "go" runs: the engine has one thread and runs one search at
// a time, and its best root move and totals carry over to the next.
extern Search main_search;

// Every entry of the quiescence search is a quiescence node.
inline void Count_quiesce_node(Search& s) {
  ++s.totals.quiesce_nodes;
#ifdef TALVEX_FUZZ
  Fuzz_tick();
#endif
}
