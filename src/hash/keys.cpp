/*
 * Builds 64-bit position keys. Init_keys fills the per-colour, per-piece, per-square table from a
 * linear congruential generator. Full_key then reads that table to build a board's key from
 * scratch, XORing one entry for each occupied square with the fixed side, castling and en-passant
 * terms.
 */
#include "hash/keys.h"

std::uint64_t piece_keys[2][7][64];
std::uint32_t key_random_state = 1;

int Key_random() {
  key_random_state = key_random_state * 214013u + 2531011u;
  return static_cast<int>((key_random_state >> 16) & 0x7FFF);
}

void Init_keys() {
  for (int colour = 0; colour < 2; ++colour)
    for (int piece = 1; piece <= 6; ++piece)
      for (int square = 0; square < 64; ++square) {
        // Five 15-bit draws are packed into one 64-bit key by shift and XOR; bits pushed past bit
        // 63 drop out.
        std::uint64_t k = static_cast<std::uint64_t>(Key_random()) << 12;
        k = (k ^ static_cast<std::uint64_t>(Key_random())) << 16;
        k = (k ^ static_cast<std::uint64_t>(Key_random())) << 16;
        k = (k ^ static_cast<std::uint64_t>(Key_random())) << 15;
        piece_keys[colour][piece][square] = k ^ static_cast<std::uint64_t>(Key_random());
      }
}

void Full_key(Board& board) {
  std::uint64_t k = 0;
  for (int square = 0; square < 64; ++square) {
    // A code of 0 is an empty square and adds nothing.
    if (const int w = board.white_name_from_coord[square]) k ^= piece_keys[White][w][square];
    if (const int b = board.black_name_from_coord[square]) k ^= piece_keys[Black][b][square];
  }
  if (board.colour_move) k ^= key_white_to_move;
  if (board.castling_K) k ^= key_castling_K;
  if (board.castling_Q) k ^= key_castling_Q;
  if (board.castling_k) k ^= key_castling_k;
  if (board.castling_q) k ^= key_castling_q;
  if (board.taking_passage_yes) k ^= En_passant_key(board.taking_passage_x, board.taking_passage_y);
  board.hash_key = k;
}
