/*
 * Tests the transposition table: how a megabyte request becomes a power-of-two slot count, when a
 * store replaces the entry already in its slot, when each side's probe returns the stored value,
 * how the hash move is pulled to the front of a move list, and that every call does nothing when
 * there is no table. Before each test the fixture builds and clears a table, sets the age to zero
 * and fills a two-move list. Afterwards it releases the table, so no test sees another's entries.
 */
#include "hash/hash_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board/board.h"
#include "search/ordering.h"

namespace {

class HashTable : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_hash();
    Clear_hash();
    transposition_table.hash_age = 0;
    list.move[0] = 0x01F343C0;
    list.move[1] = 0x06184100;
    list.capture_count = 0;
    list.move_count = 2;
  }
  void TearDown() override { Release_hash(); }

  MoveList list{};
};

}  // namespace

TEST_F(HashTable, SizesArePowersOfTwoWithinTheRequest) {
  struct Case {
    int megabytes;
    std::uint64_t slots;
  };
  // The cases show the rounding: 3 MB gets the same 65536 slots as 4 MB, and 100 MB the same as
  // 128 MB. Zero and negative requests fall back to the 16384 slots of 1 MB, and 1024 MB or more
  // is capped at 16777216.
  const Case cases[] = {{1, 16384},     {2, 32768},     {3, 65536}, {4, 65536},  {16, 262144},     {64, 1048576},
                        {100, 2097152}, {128, 2097152}, {0, 16384}, {-7, 16384}, {1024, 16777216}, {5000, 16777216}};
  EXPECT_EQ(transposition_table.hash_mask + 1, 16384u);  // the default of a fresh table
  for (const Case& c : cases) {
    Set_hash_size(c.megabytes);
    ASSERT_NE(transposition_table.hash_table, nullptr);
    EXPECT_EQ(transposition_table.hash_mask + 1, c.slots) << c.megabytes;
    // The two spare entries past the last slot are part of the zero-filled block.
    EXPECT_EQ(transposition_table.hash_table[transposition_table.hash_mask + 2].key, 0u);
  }
}

TEST_F(HashTable, ReplacementByDraftAndAge) {
  // Adding the slot count leaves every bit under the mask unchanged, so both keys index one slot.
  // With 16384 slots the low 14 bits agree while the full keys differ.
  const std::uint64_t key = 0x1234567800000001, other = key + (transposition_table.hash_mask + 1);  // same slot
  HashEntry& slot = transposition_table.hash_table[key & transposition_table.hash_mask];

  // The comments here take the draft to be the second-last argument minus the last: 6 - 2 = 4,
  // then 6 - 3 = 3 is shallower and 7 - 3 = 4 is equal.
  Store_entry(key, list.move[0], 10, BOUND_EXACT, -5, 5, 6, 2);  // draft 4
  EXPECT_EQ(slot.key, key);
  EXPECT_EQ(slot.best_move, list.move[0]);
  EXPECT_EQ(slot.alpha0, -5);
  EXPECT_EQ(slot.beta0, 5);
  Store_entry(key, list.move[1], 20, BOUND_EXACT, -5, 5, 6, 3);  // same search, shallower: kept
  EXPECT_EQ(slot.value, 10);
  Store_entry(key, list.move[1], 30, BOUND_EXACT, -5, 5, 7, 3);  // equal draft: the new result wins
  EXPECT_EQ(slot.value, 30);
  transposition_table.hash_age = 1;
  Store_entry(key, list.move[1], 40, BOUND_ALL, -5, 5, 2, 1);  // same position, earlier search: replaced
  EXPECT_EQ(slot.value, 40);
  EXPECT_EQ(slot.age, 1);

  transposition_table.hash_age = 2;  // the entry is one search old: another position needs an equal or deeper draft
  // The stored draft is 2 - 1 = 1, so this draft of 5 - 5 = 0 is turned away, while the next
  // store, 6 - 5 = 1, takes the slot.
  Store_entry(other, list.move[0], 50, BOUND_EXACT, -5, 5, 5, 5);
  EXPECT_EQ(slot.key, key);
  Store_entry(other, list.move[0], 50, BOUND_EXACT, -5, 5, 6, 5);
  EXPECT_EQ(slot.key, other);
  transposition_table.hash_age = 4;  // two searches old: always replaced
  Store_entry(key, list.move[0], 60, BOUND_EXACT, -5, 5, 1, 1);
  EXPECT_EQ(slot.key, key);
  EXPECT_EQ(slot.value, 60);

  Clear_hash();
  EXPECT_EQ(Probe_white(key, 0, 0, -100, 100), HASH_NO_HIT);
  Store_entry(other, list.move[0], 70, BOUND_EXACT, -5, 5, 1, 1);
  EXPECT_EQ(slot.key, other);
}

TEST_F(HashTable, ProbeRulesForBothColours) {
  const std::uint64_t key = 0xABCDEF0012345678;
  struct Case {
    int bound, value, alpha, beta;
    bool white_hit, black_hit;
  };
  // Each row stores one entry and checks both probes against it. The values sit on the window's
  // edges, so the side that hits flips between neighbouring rows: exact 49 against 49..50 hits
  // White, while exact 50 hits Black. A bound of 0 never hits.
  const Case cases[] = {
      {BOUND_EXACT, 50, 49, 50, false, true},  {BOUND_EXACT, 49, 49, 50, true, false},
      {BOUND_CUTOFF, 50, 40, 50, true, false}, {BOUND_CUTOFF, 40, 40, 50, false, true},
      {BOUND_ALL, 39, 40, 50, true, false},    {BOUND_ALL, 51, 40, 50, false, true},
      {BOUND_ALL, 45, 40, 50, false, false},   {0, 45, 40, 50, false, false},
  };
  for (const Case& c : cases) {
    Clear_hash();
    Store_entry(key, list.move[0], c.value, c.bound, 0, 0, 8, 3);  // draft 5
    EXPECT_EQ(Probe_white(key, 3, 8, c.alpha, c.beta), c.white_hit ? c.value : HASH_NO_HIT)
        << c.bound << " " << c.value;
    EXPECT_EQ(Probe_black(key, 3, 8, c.alpha, c.beta), c.black_hit ? c.value : HASH_NO_HIT)
        << c.bound << " " << c.value;
  }
  // A shallower stored draft is never used, the age is not looked at, another key never matches.
  Clear_hash();
  Store_entry(key, list.move[0], 10, BOUND_EXACT, 0, 0, 8, 3);
  // The stored draft 8 - 3 = 5 cannot answer a request for 8 - 2 = 6.
  EXPECT_EQ(Probe_white(key, 2, 8, -100, 100), HASH_NO_HIT);
  transposition_table.hash_age = 9;
  EXPECT_EQ(Probe_white(key, 3, 8, -100, 100), 10);
  // Bit 40 lies far above the mask, so the flipped key reaches the same slot and is turned away
  // only by the full-key comparison.
  EXPECT_EQ(Probe_white(key ^ (std::uint64_t{1} << 40), 3, 8, -100, 100), HASH_NO_HIT);
}

TEST_F(HashTable, HashMoveFirstMatchesWholeWords) {
  const std::uint64_t key = 0x42;
  MoveList moves{};
  for (int i = 0; i < 5; ++i) {
    moves.move[i] = Make_move_word(0, MOVE_QUIET, i, i + 8, PAWN);
    moves.score[i] = 100 + i;
  }
  moves.move_count = 5;
  // The same squares but another captured piece.
  Store_entry(key, moves.move[3] | 1, 0, BOUND_EXACT, 0, 0, 1, 0);
  MoveList unchanged = moves;
  Move_first(moves, Hash_move(key));
  EXPECT_EQ(0, std::memcmp(moves.move, unchanged.move, sizeof moves.move));

  Store_entry(key, moves.move[3], 0, BOUND_EXACT, 0, 0, 2, 0);
  Move_first(moves, Hash_move(key + 1));  // another position's key: nothing moves
  EXPECT_EQ(moves.move[0], unchanged.move[0]);
  Move_first(moves, Hash_move(key));
  // The found move goes to the front, and the moves before it each shift back one place in order,
  // while the move after it stays put. Scores travel with their moves.
  const Move expected[5] = {unchanged.move[3], unchanged.move[0], unchanged.move[1], unchanged.move[2],
                            unchanged.move[4]};
  const int scores[5] = {103, 100, 101, 102, 104};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(moves.move[i], expected[i]);
    EXPECT_EQ(moves.score[i], scores[i]);
  }
}

// This test uses no fixture. Releasing first leaves no table, whatever earlier tests did, and
// every call must then miss or do nothing without touching table memory.
TEST(HashTableAbsent, CallsBeforeTheFirstTableTouchNothing) {
  Release_hash();
  Clear_hash();
  Store_entry(1, 0x01F343C0, 0, BOUND_EXACT, 0, 0, 1, 0);
  EXPECT_EQ(Probe_white(1, 0, 1, -1, 1), HASH_NO_HIT);
  EXPECT_EQ(Probe_black(1, 0, 1, -1, 1), HASH_NO_HIT);
  EXPECT_EQ(Hash_move(1), 0u);
  EXPECT_EQ(transposition_table.hash_table, nullptr);
}
