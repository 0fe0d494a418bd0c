// The search's own process-wide records: the running search's control record,
// the clock readings of the running iteration and the node totals of the bench.
#pragma once

#include <cstddef>
#include <cstdint>

#include "eval/evaluate.h"

// Room for the line the input poll reads during a search: as long as the
// longest command line the engine accepts.
constexpr std::size_t POLL_LINE_LENGTH = 65535;

// The running search, shared by the driver, the searches and the input poll.
struct SearchControl {
  std::int32_t poll_count;                // horizon calls since the last input poll
  std::int32_t quiesce_count;             // quiescence nodes since the last input poll
  std::int32_t iteration_depth;           // depth of the running iteration
  std::uint8_t stop;                      // 1 once the search must end
  std::uint64_t nodes;                    // nodes of the running iteration
  char input_line[POLL_LINE_LENGTH + 1];  // the line the poll reads
  std::int32_t best_from;                 // squares of the root's best move; kept between searches
  std::int32_t best_to;
  double abort_time;         // seconds after which an iteration is stopped; not above 0: never
  std::int64_t deadline_ms;  // clock reading at which the whole search stops; below 0: none
};

// The one running search.
extern SearchControl search_control;

// Clock readings of the running iteration: taken when it starts, when it ends
// and at every input poll.
struct SearchClock {
  std::int32_t clock_start;  // milliseconds when the running iteration began
  std::int32_t clock_now;    // milliseconds at the last reading
  double elapsed;            // seconds from clock_start to clock_now, at least 0.01
};

// The running iteration's clock.
extern SearchClock search_clock;

// Milliseconds of a monotonic clock since the first call.
std::int32_t Clock_ms();

#ifdef TALVEX_FUZZ
// The fuzzing build bounds every search, whatever "go" asks, so that one input
// stays fast: at most two iterations, each stopped at the first look at the
// clock after 500 quiescence nodes. Its clock runs on work done (100,000
// quiescence nodes a second), so that an input replays exactly.
constexpr std::int32_t FUZZ_MAX_DEPTH = 2;
constexpr double FUZZ_MAX_ITERATION_SECONDS = 0.005;
#endif

// Takes a clock reading into `clock_now` and works out `elapsed` from it.
void Read_clock(SearchClock& clock);

// Whether the search's hard limit has come at the clock reading `now`.
inline bool Past_deadline(const SearchControl& control, std::int64_t now) {
  return control.deadline_ms >= 0 && now >= control.deadline_ms;
}

// Quiescence nodes between two looks at the input from inside the quiescence
// search. A single horizon call can grow a quiescence tree of millions of
// nodes (many queens facing each other), and the search must still obey
// "stop", "quit" and its clock while it works through one.
#ifdef TALVEX_FUZZ
constexpr std::int32_t QUIESCE_POLL_INTERVAL = 250;
#else
constexpr std::int32_t QUIESCE_POLL_INTERVAL = 10000;
#endif

// The evaluation's running sums of the position being searched: set at the
// root, brought along by every move the searches make and put back when they
// take it back.
extern RunningEval running_eval;

// Node totals since start-up, kept for the bench's report.
struct SearchTotals {
  std::uint64_t iteration_nodes;  // sum of the node counts of every iteration line
  std::uint64_t quiesce_nodes;    // quiescence-search entries
};

// The totals of every search since start-up.
extern SearchTotals search_totals;

// A legal move made in the root or alpha-beta search is a node of the
// iteration: the figure of its report line.
inline void Count_node(SearchControl& control) { ++control.nodes; }
// Every entry of the quiescence search is a quiescence node.
inline void Count_quiesce_node() { ++search_totals.quiesce_nodes; }
