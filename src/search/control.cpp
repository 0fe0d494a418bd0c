#include "search/control.h"

#include <chrono>

SearchControl search_control;
SearchClock search_clock;
SearchTotals search_totals;
RunningEval running_eval;

std::int32_t Clock_ms() {
#ifdef TALVEX_FUZZ
  return static_cast<std::int32_t>(search_totals.quiesce_nodes / 100);
#else
  using namespace std::chrono;
  static const steady_clock::time_point origin = steady_clock::now();
  return static_cast<std::int32_t>(duration_cast<milliseconds>(steady_clock::now() - origin).count());
#endif
}

void Read_clock(SearchClock& clock) {
  clock.clock_now = Clock_ms();
  const double seconds = (clock.clock_now - clock.clock_start) / 1000.0;
  clock.elapsed = seconds < 0.01 ? 0.01 : seconds;
}
