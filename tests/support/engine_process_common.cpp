// What the POSIX and the Windows child processes share.
#include <chrono>
#include <cstdlib>

#include "support/engine_process.h"

// An unset variable gives an empty path, on which the start fails.
std::string Engine_path() {
  const char* path = std::getenv("TALVEX_BINARY");
  return path ? path : "";
}

EngineRun Run_engine(const std::string& input, int timeout_ms) { return Run_program(Engine_path(), input, timeout_ms); }

EngineRun Run_program(const std::string& path, const std::string& input, int timeout_ms) {
  return Run_program(path, std::vector<std::string>{}, input, timeout_ms);
}

// Matches before `from` are ignored, so a caller can pass the old size of `out` to wait for a
// fresh reply. The check after a failed read catches output that arrived with the last read.
bool EngineSession::Read_until(const std::string& needle, std::size_t from, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (out.find(needle, from) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Read_some(static_cast<int>(left.count())))
      return out.find(needle, from) != std::string::npos;
  }
  return true;
}
