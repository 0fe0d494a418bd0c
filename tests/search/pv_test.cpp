// Repetitions along the search path and the game, and the line copies.
#include "search/pv.h"

#include <gtest/gtest.h>

#include "hash/game_keys.h"

namespace {

constexpr std::uint64_t kRepeated = 0xABCDEF;

// Shared by every case and both tests; each case resets them through Fresh_keys before it sets its
// own keys.
Search search{};
GameRecord game{};

// Gives each path entry and each game entry its own key, so that only the entries a case sets to
// kRepeated can match, and sets how many game keys count.
void Fresh_keys(int game_count) {
  for (int k = 0; k < PATH_KEYS; ++k) search.path_keys[k] = 1000 + static_cast<std::uint64_t>(k);
  for (int k = 0; k < GAME_KEYS; ++k) game.game_keys[k] = 5000 + static_cast<std::uint64_t>(k);
  game.game_key_count = game_count;
  // Is_repetition reaches the game's keys through this pointer.
  search.game = &game;
}

TEST(Repetition, ComparesEveryOtherKeyFromFourBack) {
  struct Case {
    const char* name;
    int game_count;
    int ply;
    int path_index;  // -1: none
    int game_index;  // -1: none
    bool repeated;
  };
  // game_keys[count - 1] is the ply just before the root. So at ply 3 with five game keys, four
  // plies back is index 4 and six back is index 2.
  const Case cases[] = {
      {"ply 4 finds the root", 0, 4, 0, -1, true},
      {"ply 5 finds ply 1", 0, 5, 1, -1, true},
      {"ply 5 does not see the root", 0, 5, 0, -1, false},
      {"ply 8 finds ply 2", 0, 8, 2, -1, true},
      {"two plies apart are never compared", 0, 6, 4, -1, false},
      {"ply 6 never looks into the game", 3, 6, -1, 1, false},
      {"ply 2 finds the game two plies before the root", 3, 2, -1, 1, true},
      {"ply 2 with two game moves: only the first key", 2, 2, -1, 0, true},
      {"ply 3 right after a position without moves", 0, 3, -1, 0, false},
      {"ply 3 looks four plies back", 5, 3, -1, 4, true},
      {"ply 3 and six plies back", 5, 3, -1, 2, true},
      {"ply 3 and five plies back are not compared", 5, 3, -1, 3, false},
      {"ply 0 compares the game four plies back", 6, 0, -1, 2, true},
  };
  for (const Case& c : cases) {
    Fresh_keys(c.game_count);
    // The key at ply is the one compared, so a case repeats only when the other key it sets equals
    // this one.
    search.path_keys[c.ply] = kRepeated;
    if (c.path_index >= 0) search.path_keys[c.path_index] = kRepeated;
    if (c.game_index >= 0) game.game_keys[c.game_index] = kRepeated;
    EXPECT_EQ(Is_repetition(search, c.ply), c.repeated) << c.name;
  }
}

TEST(BestLine, SetSaveAndRestoreCopyTheMeaningfulPart) {
  for (int i = 0; i < 5; ++i) search.current_line[i] = static_cast<Move>(100 + i);
  // Takes the first three moves of current_line (100, 101, 102) with the score -40.
  Set_best_line(search, 3, -40);
  EXPECT_EQ(search.best_line.length, 3);
  EXPECT_EQ(search.best_line.score_move, -40);
  EXPECT_EQ(search.best_line.move[2], 102u);

  PV_line copy{};
  // A slot past the length, to show that Save_best_line leaves it alone.
  copy.move[3] = 77;
  Save_best_line(search, copy);
  EXPECT_EQ(copy.length, 3);
  EXPECT_EQ(copy.move[0], 100u);
  EXPECT_EQ(copy.move[3], 77u) << "moves beyond the length are not copied";

  // Empties the best line, so Restore_best_line must bring back the length, score and moves from
  // copy.
  Set_best_line(search, 0, 5);
  EXPECT_EQ(search.best_line.length, 0);
  Restore_best_line(search, copy);
  EXPECT_EQ(search.best_line.length, 3);
  EXPECT_EQ(search.best_line.score_move, -40);
  EXPECT_EQ(search.best_line.move[1], 101u);
}

}  // namespace
