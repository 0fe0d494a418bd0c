// A position ready for the searches: keys and evaluation set up, an empty
// table, material and key computed, and a search path whose keys repeat nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/board_check.h"
#include "board/board_fixtures.h"
#include "eval/eval_tables.h"
#include "eval/evaluate.h"
#include "hash/hash_table.h"
#include "hash/keys.h"
#include "protocol/position.h"
#include "search/control.h"
#include "search/ordering.h"
#include "search/pv.h"
#include "search/search.h"
#include "search/search_values.h"

// Queens facing queens: below a single horizon call the quiescence search
// grows a tree that takes minutes to search out.
inline const char* const kQueenSwarm = "3q2q1/1qqQq2k/qq4qq/2Qq4/1qKQ2qQ/5q1q/Qqq1qQQ1/1QQ3q1 b - - 0 1";

class SearchTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Init_keys();
    Init_eval_tables();
    Init_hash();
  }

  // Sets up `fen` as the position at `ply` of the search path.
  Board& Position(const std::string& fen, int ply = 0) {
    board = Board_from(fen);
    board.eval = Material_balance(board);
    search.running_eval = Running_eval_of(board);
    Full_key(board);
    for (int k = 0; k < PATH_KEYS; ++k) search.path_keys[k] = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(k + 1);
    search.path_keys[ply] = board.hash_key;
    game_record.game_key_count = 0;
    game_record.game_keys[0] = 0x1234;
    Clear_hash();
    Clear_killers(search.killers);
    search.game = &game_record;
    // The test's own standard input is no business of these searches.
    control.reads_input = false;
    control.poll_count = 0;
    control.quiesce_count = 0;
    control.stop = 0;
    control.nodes = 0;
    control.iteration_depth = ply + 4;
    control.abort_time = -50;
    return board;
  }

  // What Check_board reports between `before` and the live board: empty when they are equal.
  std::string Differences(const Board& before) const {
    testing::internal::CaptureStdout();
    Check_board(before, board);
    return testing::internal::GetCapturedStdout();
  }

  // Ends the running iteration at the next look at the clock: its abort time
  // is long past.
  void Overrun_the_clock() {
    control.abort_time = 0.001;
    search.clock.clock_start = Clock_ms() - 1000;
  }

  Board board{};
  ::Search search{};
  SearchControl& control = search.control;
};
