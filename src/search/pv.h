// The principal variation, carried up from the leaves by copies, and the
// repetition test over the keys of the search path and of the game.
#pragma once

#include <cstdint>

#include "search/search.h"

// The search's best line becomes the path to the node at `ply`, valued `value`.
inline void Set_best_line(Search& s, int ply, std::int32_t value) {
  for (int i = 0; i < ply; ++i) s.best_line.move[i] = s.current_line[i];
  s.best_line.score_move = value;
  s.best_line.length = ply;
}

inline void Copy_line(PV_line& to, const PV_line& from) {
  for (int i = 0; i < from.length; ++i) to.move[i] = from.move[i];
  to.score_move = from.score_move;
  to.length = from.length;
}

inline void Save_best_line(const Search& s, PV_line& copy) { Copy_line(copy, s.best_line); }
inline void Restore_best_line(Search& s, const PV_line& copy) { Copy_line(s.best_line, copy); }

// Whether the position at ply `n` repeats one an even number of plies (at
// least four) earlier: on the search path from ply 4 on, in the game before the
// root for plies 0 to 3.
inline bool Is_repetition(const Search& s, int n) {
  const std::uint64_t key = s.path_keys[n];
  if (n >= 4) {
    for (int k = n - 4; k >= 0; k -= 2)
      if (s.path_keys[k] == key) return true;
    return false;
  }
  const GameRecord& game = *s.game;
  for (int k = game.game_key_count + n - 4; k >= 0; k -= 2)
    if (game.game_keys[k] == key) return true;
  return false;
}
