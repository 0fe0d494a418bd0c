// The keys of the game's positions, written by the position command and read
// by the search's repetition test.
#pragma once

#include <cstdint>

// Most positions of a game whose keys are kept.
constexpr int GAME_KEYS = 1000;

// The game played up to the search's root.
struct GameRecord {
  // Entry k is the key of the position after k moves of the last "position"
  // command; entries above the current one hold their own index.
  std::uint64_t game_keys[GAME_KEYS];
  std::int32_t game_key_count;  // index of the current position's key in `game_keys`
};

// The one game of the process.
extern GameRecord game_record;
