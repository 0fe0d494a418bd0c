// 64-bit position keys: the XOR of one random number per (colour, piece,
// square) and fixed numbers for the side to move, castling rights and en passant.
#pragma once

#include <cstdint>
#include <cstring>

#include "board/board.h"
#include "board/make_move.h"
#include "board/move.h"

// Random key of each [colour][piece code][square]; row 0 of each colour stays zero.
extern std::uint64_t piece_keys[2][7][64];

constexpr std::uint64_t key_white_to_move = 0x7C0228DD624EC390;
constexpr std::uint64_t key_castling_K = 0xB3598055CE64A656;
constexpr std::uint64_t key_castling_Q = 0x12A8F886AF9418C2;
constexpr std::uint64_t key_castling_k = 0x1877B67E57A764D5;
constexpr std::uint64_t key_castling_q = 0xD4490AD346F14431;
constexpr std::uint64_t key_en_passant = 0x6BE8C34538F83F11;

// State of the key generator: starts at 1 with the process and is never reseeded,
// so every "uci" draws fresh keys.
extern std::uint32_t key_random_state;

// Next value (0..32767) of the key generator, a 32-bit linear congruential generator.
int Key_random();

// Fills `piece_keys` with 3,840 draws of the generator.
void Init_keys();

// The en-passant term of a key: the file and rank enter only through their XOR,
// widened with its sign.
inline std::uint64_t En_passant_key(std::int32_t x, std::int32_t y) {
  return key_en_passant ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(x ^ y));
}

// Computes the board's key from scratch into `hash_key`.
void Full_key(Board& board);

namespace keys_detail {

// The key change of every kind of move but a quiet one.
template <Colour C>
inline void Update_key_other(std::uint64_t& k, Move m) {
  constexpr int them = C == White ? Black : White;
  constexpr int back_rank = C == White ? 0 : 56;
  const auto& own = piece_keys[C];
  const auto& enemy = piece_keys[them];
  const int p = Moving_piece(m), x = Captured_piece(m), type = Move_type(m);
  const int from = Move_from(m), to = Move_to(m);
  switch (type) {
    case MOVE_CAPTURE:
      k ^= own[p][from] ^ own[p][to] ^ enemy[x][to];
      break;
    case MOVE_CASTLE_QUEEN:
      k ^= own[p][from] ^ own[p][to] ^ own[ROOK][back_rank] ^ own[ROOK][back_rank + 3];
      break;
    case MOVE_CASTLE_KING:
      k ^= own[p][from] ^ own[p][to] ^ own[ROOK][back_rank + 7] ^ own[ROOK][back_rank + 5];
      break;
    case MOVE_EN_PASSANT:
      k ^= own[p][from] ^ own[p][to] ^ enemy[x][C == White ? to - 8 : to + 8];
      break;
    case MOVE_PROMOTION + KNIGHT:
    case MOVE_PROMOTION + BISHOP:
    case MOVE_PROMOTION + ROOK:
    case MOVE_PROMOTION + QUEEN:
      k ^= own[p][from] ^ own[type - MOVE_PROMOTION][to];
      break;
    case MOVE_CAPTURE_PROMOTION + KNIGHT:
    case MOVE_CAPTURE_PROMOTION + BISHOP:
    case MOVE_CAPTURE_PROMOTION + ROOK:
    case MOVE_CAPTURE_PROMOTION + QUEEN:
      k ^= own[p][from] ^ own[type - MOVE_CAPTURE_PROMOTION][to] ^ enemy[x][to];
      break;
    default:
      break;
  }
}

}  // namespace keys_detail

// XORs into `hash_key` what `m`, just made for C, changed; `undo` is the
// record its make filled. Inline: every move the search makes passes here.
template <Colour C>
inline void Update_key(Board& board, const UndoInfo& undo, Move m) {
  const auto& own = piece_keys[C];
  const int p = Moving_piece(m), type = Move_type(m);
  const int from = Move_from(m), to = Move_to(m);
  std::uint64_t k = board.hash_key;
  // Quiet moves, the most frequent kind, are told apart before the dispatch on the others.
  if (type == MOVE_QUIET) {
    k ^= own[p][from] ^ own[p][to];
  } else {
    keys_detail::Update_key_other<C>(k, m);
  }
  k ^= key_white_to_move;
  // The four castling flags stand side by side in the board and the undo record:
  // one comparison tells whether any of them changed.
  std::uint32_t rights_now, rights_before;
  std::memcpy(&rights_now, &board.castling_Q, 4);
  std::memcpy(&rights_before, &undo.castling_Q, 4);
  if (rights_now != rights_before) {
    if (board.castling_K != undo.castling_K) k ^= key_castling_K;
    if (board.castling_Q != undo.castling_Q) k ^= key_castling_Q;
    if (board.castling_k != undo.castling_k) k ^= key_castling_k;
    if (board.castling_q != undo.castling_q) k ^= key_castling_q;
  }
  if (undo.taking_passage_yes) k ^= En_passant_key(undo.taking_passage_x, undo.taking_passage_y);
  if (board.taking_passage_yes) k ^= En_passant_key(board.taking_passage_x, board.taking_passage_y);
  board.hash_key = k;
}
