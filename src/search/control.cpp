/*
 * Supplies the search's millisecond clock. The fuzzing build counts work ticks, 100 per
 * millisecond, so a run replays exactly; otherwise a steady clock counts from its first call.
 */
#include "search/control.h"

#include <chrono>

#ifdef TALVEX_FUZZ
namespace {
std::uint64_t fuzz_ticks = 0;
}  // namespace

void Fuzz_tick() { ++fuzz_ticks; }

std::int32_t Clock_ms() { return static_cast<std::int32_t>(fuzz_ticks / 100); }
#else
std::int32_t Clock_ms() {
  using namespace std::chrono;
  static const steady_clock::time_point origin = steady_clock::now();
  return static_cast<std::int32_t>(duration_cast<milliseconds>(steady_clock::now() - origin).count());
}
#endif

void Read_clock(SearchClock& clock) {
  clock.clock_now = Clock_ms();
  const double seconds = (clock.clock_now - clock.clock_start) / 1000.0;
  // For example, a 3 ms reading gives 0.01.
  clock.elapsed = seconds < 0.01 ? 0.01 : seconds;
}
