// libFuzzer target: arbitrary bytes, split into lines, go through the engine's
// command dispatcher as a GUI's lines would. Every input starts from the
// state the process has at start-up, so a finding replays on its own.
//
// Lines that end the process by design are left out: "quit", and a Hash
// setting before "uci" has created the table (the table's fatal message).
// Hash sizes above 64 are left out too, to keep inputs fast (the fuzzing
// build's tables are sized in units of 16 KB, and it bounds every search).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "eval/eval_tables.h"
#include "hash/game_keys.h"
#include "hash/hash_table.h"
#include "hash/keys.h"
#include "protocol/report.h"
#include "protocol/uci.h"
#include "search/search.h"

namespace {

constexpr int MAX_FUZZ_MEGABYTES = 64;

Board board;

// Every process-wide record as it is when the engine starts.
void Reset_to_start_up() {
  std::memset(&board, 0, sizeof board);
  std::memset(command_line, 0, sizeof command_line);
  std::memset(&game_record, 0, sizeof game_record);
  main_search = Search{};
  // The fuzzer's own standard input is no command stream.
  main_search.control.reads_input = false;
  std::memset(piece_keys, 0, sizeof piece_keys);
  key_random_state = 1;
  if (transposition_table.hash_table) Release_hash();
  transposition_table = TranspositionTable{nullptr, 0, 0};
  Clear_eval_tables();
  Reset_report_line();
}

// Whether the line in `command_line` may run here: false for the lines that
// end the process, and for tables too big to clear quickly.
bool Runnable() {
  if (Line_is("quit")) return false;
  if (Line_starts_with("setoption ")) {
    const char* found = std::strstr(command_line, "Hash value ");
    if (!found) return true;
    const int megabytes = std::atoi(found + std::strlen("Hash value "));
    if (megabytes == -1) return true;  // ignored by the engine
    return transposition_table.hash_table != nullptr && megabytes <= MAX_FUZZ_MEGABYTES;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The engine's replies are of no interest here, and writing them costs time.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reset_to_start_up();
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = start;
    while (end < size && data[end] != '\n') ++end;
    // A line as the command loop would hand it over: no line feed, no
    // carriage return before it, NUL-terminated, at most the longest line.
    std::size_t length = end - start;
    if (length > 0 && data[start + length - 1] == '\r') --length;
    // The command loop ends at a line that is too long.
    if (length > MAX_LINE_LENGTH) break;
    std::memcpy(command_line, data + start, length);
    command_line[length] = '\0';
    if (Runnable()) Dispatch(board);
    start = end + 1;
  }
  return 0;
}
