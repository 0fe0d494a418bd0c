// Squares a rook or a bishop attacks from a square through a given occupancy:
// along each of its rays every square up to and including the nearest
// occupied one. One table read per lookup: the occupied squares that can block
// (the rays without their last square) are multiplied by a fixed number chosen
// for the square so that every blocker pattern lands on its own table entry.
#pragma once

#include <cstdint>
#ifdef TALVEX_PEXT
#include <immintrin.h>
#endif

#include "board/board.h"

struct SliderLookup {
  Bitboard mask;  // squares whose occupancy changes the answer
  Bitboard factor;
  const Bitboard* attacks;  // this square's part of the shared table
  unsigned shift;           // 64 minus the number of squares in `mask`
};

// Filled before main starts (a dispatched program: by Fill_slider_lookups from
// its main); constant afterwards.
extern SliderLookup rook_lookup[64];
extern SliderLookup bishop_lookup[64];
void Fill_slider_lookups();

// Where the processor has a fast bit-gather (TALVEX_PEXT), the occupied
// squares of the mask are packed into the index directly, and the factor and
// shift are not used.
inline std::uint64_t Slider_index(const SliderLookup& l, Bitboard occupied) {
#ifdef TALVEX_PEXT
  return _pext_u64(occupied, l.mask);
#else
  return ((occupied & l.mask) * l.factor) >> l.shift;
#endif
}

inline Bitboard Slider_attacks(const SliderLookup& l, Bitboard occupied) {
  return l.attacks[Slider_index(l, occupied)];
}
inline Bitboard Rook_attacks(int square, Bitboard occupied) { return Slider_attacks(rook_lookup[square], occupied); }
inline Bitboard Bishop_attacks(int square, Bitboard occupied) {
  return Slider_attacks(bishop_lookup[square], occupied);
}
inline Bitboard Queen_attacks(int square, Bitboard occupied) {
  return Rook_attacks(square, occupied) | Bishop_attacks(square, occupied);
}
