/*
 * Checks the precomputed square tables and the slider look-ups against the board's geometry. Bit
 * scans and a few table entries are pinned to fixed values. Every ray, king and knight table is
 * then checked square by square for symmetry. The looked-up rook and bishop attacks are compared
 * on random occupancies with attacks built from Nearest_blocker and Free_squares, which are first
 * pinned on one small position.
 */
#include "board/bit_tables.h"

#include <gtest/gtest.h>

#include <random>

#include "board/rays.h"
#include "board/slider_attacks.h"

TEST(BitScan, LowestAndHighestMember) {
  struct Case {
    Bitboard set;
    int forward, reverse;
  };
  // The case with both end bits set is where the scans must differ: forward finds square 0 and
  // reverse finds square 63.
  const Case cases[] = {
      {0x1, 0, 0},          {0x100000000, 32, 32},       {0x8000000000000000, 63, 63}, {0x8000000000000001, 0, 63},
      {0x80000000, 31, 31}, {0x0000000100000100, 8, 32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bit_scan_forward(c.set), c.forward) << std::hex << c.set;
    EXPECT_EQ(Bit_scan_reverse(c.set), c.reverse) << std::hex << c.set;
  }
}

TEST(BitTables, TellingEntries) {
  EXPECT_EQ(coord_bit[0], 0x1u);
  EXPECT_EQ(coord_bit[63], 0x8000000000000000u);
  EXPECT_EQ(king_moves[0], 0x302u);
  EXPECT_EQ(king_moves[4], 0x3828u);
  EXPECT_EQ(knight_moves[0], 0x20400u);
  EXPECT_EQ(knight_moves[6], 0xA01000u);
  EXPECT_EQ(ray_up[0], 0x101010101010100u);
  EXPECT_EQ(ray_right[0], 0xFEu);
  EXPECT_EQ(ray_left[4], 0xFu);
  EXPECT_EQ(ray_up_right[0], 0x8040201008040200u);
  EXPECT_EQ(ray_down_left[63], 0x40201008040201u);
  EXPECT_EQ(pawn_capture_white[8], 0x20000u);
  EXPECT_EQ(pawn_capture_white[12], 0x280000u);
  EXPECT_EQ(pawn_capture_white[55], 0x4000000000000000u);
  EXPECT_EQ(pawn_capture_black[52], 0x280000000000u);
  EXPECT_EQ(pawn_capture_black[8], 0x2u);
}

TEST(BitTables, GeometryHoldsForEverySquare) {
  for (int s = 0; s < 64; ++s) {
    // No ray holds its own square, and opposite rays are each other's mirror.
    for (const SquareTable* ray :
         {&ray_up, &ray_down, &ray_left, &ray_right, &ray_up_right, &ray_up_left, &ray_down_right, &ray_down_left})
      EXPECT_FALSE((*ray)[s] & coord_bit[s]);
    // A ray from s that reaches t means the opposite ray from t reaches s. King and knight steps
    // are their own opposites, so those two tables must be symmetric.
    for (int t = 0; t < 64; ++t) {
      EXPECT_EQ(bool(ray_up[s] & coord_bit[t]), bool(ray_down[t] & coord_bit[s]));
      EXPECT_EQ(bool(ray_right[s] & coord_bit[t]), bool(ray_left[t] & coord_bit[s]));
      EXPECT_EQ(bool(ray_up_right[s] & coord_bit[t]), bool(ray_down_left[t] & coord_bit[s]));
      EXPECT_EQ(bool(ray_up_left[s] & coord_bit[t]), bool(ray_down_right[t] & coord_bit[s]));
      EXPECT_EQ(bool(king_moves[s] & coord_bit[t]), bool(king_moves[t] & coord_bit[s]));
      EXPECT_EQ(bool(knight_moves[s] & coord_bit[t]), bool(knight_moves[t] & coord_bit[s]));
    }
    // The white pawn-capture table must be empty on the first rank and the black one empty on the
    // last.
    if (s < 8) {
      EXPECT_EQ(pawn_capture_white[s], 0u);
    }
    if (s >= 56) {
      EXPECT_EQ(pawn_capture_black[s], 0u);
    }
  }
}

TEST(Rays, NearestBlockerAndFreeSquares) {
  const Bitboard occupied = coord_bit[0] | coord_bit[24];  // a1 and a4
  EXPECT_EQ(Nearest_blocker(RAY_UP, 0, occupied), 24);
  // With a4 blocking, the free squares up from a1 are a2 and a3, squares 8 and 16, which gives
  // 0x10100. The blocker itself is not counted as free.
  EXPECT_EQ(Free_squares(RAY_UP, 0, occupied), 0x10100u);
  EXPECT_EQ(Nearest_blocker(RAY_DOWN, 56, occupied), 24);  // falling ray: the nearest is the highest
  // -1 means the ray has no blocker, so Free_squares returns the whole ray.
  EXPECT_EQ(Nearest_blocker(RAY_RIGHT, 0, occupied), -1);
  EXPECT_EQ(Free_squares(RAY_RIGHT, 0, occupied), ray_right[0]);
}

// The looked-up attacks of rooks and bishops against the rays walked to their
// nearest blockers, on every square, for sparse and crowded occupancies alike.
TEST(SliderAttacks, LookupMatchesTheRaysWalkedToTheirBlockers) {
  // Reference attacks: the free squares of each of the four rays plus that ray's nearest blocker,
  // whatever its colour, because the look-up must count the blocker too.
  auto walked = [](int square, Bitboard occupied, const Ray* rays) {
    Bitboard attacks = 0;
    for (int r = 0; r < 4; ++r) attacks |= Free_squares(rays[r], square, occupied);
    for (int r = 0; r < 4; ++r)
      if (const int b = Nearest_blocker(rays[r], square, occupied); b >= 0) attacks |= coord_bit[b];
    return attacks;
  };
  // A fixed seed gives the same occupancies on every run, so a failure repeats.
  std::mt19937_64 random(20261212);
  for (int square = 0; square < 64; ++square)
    for (int trial = 0; trial < 300; ++trial) {
      Bitboard occupied = random();
      // Each extra AND with a random word halves the expected density, so the trials cycle through
      // about a half, a quarter and an eighth of the board occupied.
      if (trial % 3 == 1) occupied &= random();
      if (trial % 3 == 2) occupied &= random() & random();
      // On odd trials the slider's own square is occupied as well, so the look-up must give the
      // same attacks whether or not the board marks it.
      if (trial % 2) occupied |= coord_bit[square];
      ASSERT_EQ(Rook_attacks(square, occupied), walked(square, occupied, rook_rays)) << square << " " << occupied;
      ASSERT_EQ(Bishop_attacks(square, occupied), walked(square, occupied, bishop_rays)) << square << " " << occupied;
    }
  EXPECT_EQ(Rook_attacks(0, 0x1000001), 0x10101FEu);  // a1 with a4 taken: a2, a3, a4 and the first rank
  EXPECT_EQ(Bishop_attacks(63, 0), ray_down_left[63]);
}
