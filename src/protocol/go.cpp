#include "protocol/go.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "hash/game_keys.h"
#include "hash/hash_table.h"
#include "protocol/input.h"
#include "protocol/text.h"
#include "search/deepening.h"
#include "search/search.h"

namespace {

// The token's leading integer by the rules of atoi (blanks, a sign, digits,
// anything after them ignored, 0 when there are none), held to 32 bits.
std::int32_t Token_int(const char* token) {
  const long long value = std::strtoll(token, nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The "go" line is split in a copy so that the command line stays whole.
char go_tokens[MAX_LINE_LENGTH + 1];

}  // namespace

GoLimits Parse_go(const char* line) {
  GoLimits limits;
  std::strncpy(go_tokens, line, MAX_LINE_LENGTH);
  go_tokens[MAX_LINE_LENGTH] = '\0';
  char* save = nullptr;
  strtok_r(go_tokens, " ", &save);  // the "go" itself
  for (char* token = strtok_r(nullptr, " ", &save); token; token = strtok_r(nullptr, " ", &save)) {
    const bool takes_value = Texts_equal(token, "depth") || Texts_equal(token, "wtime") ||
                             Texts_equal(token, "btime") || Texts_equal(token, "winc") || Texts_equal(token, "binc") ||
                             Texts_equal(token, "movestogo") || Texts_equal(token, "movetime");
    if (Texts_equal(token, "infinite")) limits.infinite = 1;
    if (!takes_value) continue;
    const char* value_token = strtok_r(nullptr, " ", &save);
    if (!value_token) break;  // a keyword at the end of the line has no value to take
    const std::int32_t value = Token_int(value_token);
    if (Texts_equal(token, "depth")) limits.depth = value;
    if (Texts_equal(token, "wtime")) limits.white_time = value / 1000.0;
    if (Texts_equal(token, "btime")) limits.black_time = value / 1000.0;
    if (Texts_equal(token, "movetime")) limits.move_time = value / 1000.0;
  }
  return limits;
}

void Go_command(Board& board, const char* line) {
  const GoLimits limits = Parse_go(line);
  ++transposition_table.hash_age;
  Deepening(main_search, board, game_record, limits);
}
