// Iterative deepening: the top of the search, run once per "go".
#pragma once

#include "board/board.h"
#include "hash/game_keys.h"
#include "search/limits.h"
#include "search/search.h"

// Searches depth 1, 2, ... of the board's position, reached by `game`, until
// the depth limit, a mate, "stop" or the clock ends it, writing one line per
// iteration and then "bestmove".
void Deepening(Search& s, Board& board, const GameRecord& game, const GoLimits& limits);
