// The parts of a search's record that the driver, the searches and the input
// poll share: the control record, the clock readings of the running iteration
// and the node totals.
#pragma once

#include <cstdint>

// The running search's limits, stop request, node count and best root move.
struct SearchControl {
  std::int32_t poll_count;       // horizon calls since the last input poll
  std::int32_t quiesce_count;    // quiescence nodes since the last input poll
  std::int32_t iteration_depth;  // depth of the running iteration
  std::uint8_t stop;             // 1 once the search must end
  std::uint64_t nodes;           // nodes of the running iteration
  std::int32_t best_from;        // squares of the root's best move; kept between searches
  std::int32_t best_to;
  double abort_time;         // seconds after which an iteration is stopped; not above 0: never
  std::int64_t deadline_ms;  // clock reading at which the whole search stops; below 0: none
  // Whether the poll reads standard input; the bench turns it off so that its
  // searches do not depend on what arrives there. The clock is checked either way.
  bool reads_input = true;
};

// Clock readings of the running iteration: taken when it starts, when it ends
// and at every input poll.
struct SearchClock {
  std::int32_t clock_start;  // milliseconds when the running iteration began
  std::int32_t clock_now;    // milliseconds at the last reading
  double elapsed;            // seconds from clock_start to clock_now, at least 0.01
};

// Node totals since start-up, kept for the bench's report.
struct SearchTotals {
  std::uint64_t iteration_nodes;  // sum of the node counts of every iteration line
  std::uint64_t quiesce_nodes;    // quiescence-search entries
};

// Milliseconds of a monotonic clock since the first call.
std::int32_t Clock_ms();

#ifdef TALVEX_FUZZ
// The fuzzing build bounds every search, whatever "go" asks, so that one input
// stays fast: at most two iterations, each stopped at the first look at the
// clock after 500 quiescence nodes. Its clock runs on work done (100,000
// quiescence nodes a second, counted by Fuzz_tick), so that an input replays exactly.
constexpr std::int32_t FUZZ_MAX_DEPTH = 2;
constexpr double FUZZ_MAX_ITERATION_SECONDS = 0.005;
// One quiescence node's worth of the fuzzing build's clock.
void Fuzz_tick();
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

// A legal move made in the root or alpha-beta search is a node of the
// iteration: the figure of its report line.
inline void Count_node(SearchControl& control) { ++control.nodes; }
