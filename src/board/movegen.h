// Pseudo-legal move generation. A full list is the capture part (captures,
// en-passant captures, promotions) followed by the quiet part.
#pragma once

#include "board/board.h"
#include "board/colour.h"
#include "board/move.h"

// Writes every capture, en-passant capture and promotion from index 0 and sets
// both counts of the list.
void Generate_captures_white(const Board& board, MoveList& list);
void Generate_captures_black(const Board& board, MoveList& list);

// Appends the quiet moves and castlings after the capture part; needs the
// capture generator to have set `move_count`.
void Generate_moves_white(const Board& board, MoveList& list);
void Generate_moves_black(const Board& board, MoveList& list);

// Code of an enemy piece attacking a back-rank square (c1..g1 / c8..g8), or 0.
int Castling_square_attacked_white(const Board& board, int square);
int Castling_square_attacked_black(const Board& board, int square);

// Code of an enemy piece attacking the side's king, or 0 (also 0 when the side has no king).
int King_attacked_white(const Board& board);
int King_attacked_black(const Board& board);

// The captures of the pieces in `targets` only (a subset of the enemy's
// pieces), with the en-passant captures and the promotions: the quiescence
// search leaves out victims too small to matter.
template <Colour C>
void Generate_captures(const Board& board, MoveList& list, Bitboard targets);
template <Colour C>
inline void Generate_captures(const Board& board, MoveList& list) {
  Generate_captures<C>(board, list, Side<C>::enemy_all(board));
}
template <Colour C>
void Generate_moves(const Board& board, MoveList& list);
// The same list, for a caller that has already tested its king: `in_check`
// must say whether the side's king is attacked. Castling then needs no look
// at the king's own square.
template <Colour C>
void Generate_moves(const Board& board, MoveList& list, bool in_check);
// The quiet part of a side in check less the moves, other than the king's,
// that land outside `answers` (KingGuard::answers): those cannot answer the
// check. The moves kept are in the order of Generate_moves.
template <Colour C>
void Generate_answers(const Board& board, MoveList& list, Bitboard answers);
// Whether Generate_moves (told `in_check`) would list the word `m` in the
// quiet part, found without generating the list. The answer assumes the list
// has room for every move: see Fits_in_list.
template <Colour C>
bool Quiet_move_listed(const Board& board, Move m, bool in_check);
// Whether Generate_captures (of every enemy piece) would list the word `m`
// as a plain capture (type MOVE_CAPTURE), found without generating the list.
template <Colour C>
bool Capture_move_listed(const Board& board, Move m);
// Whether every pseudo-legal move of C fits in one list, so that no
// generation stops early; counted from the pieces, not generated.
template <Colour C>
bool Fits_in_list(const Board& board);
// Reads the board only, so a caller may keep what it knows of the board across the call.
template <Colour C>
[[gnu::pure]] int King_attacked(const Board& board);
// Whether m, a legal move C has just made, attacks the opponent's king: the
// answer of King_attacked for the opponent, provided C did not attack that
// king before m (as in any position reached by a legal move, or a pass).
template <Colour C>
[[gnu::pure]] bool Gives_check(const Board& board, Move m);

// The check test after a move, prepared once per position. A side that is not
// in check can only expose its king by moving the king, by a capture en
// passant (two pawns leave the rank, and the square of the pawn taken is
// emptied), or by moving a piece off a line from the king on which an enemy
// slider of that line's kind stands. `risky` holds the from-squares of all
// such moves (every square when the side is in check); a move from any other
// square leaves the king safe without a look at the board.
// A side in check answers it by moving the king, by taking the checking piece
// (en passant too: the pawn taken need not stand where the capture lands) or
// by stepping between it and the king; under a double check only the king can
// answer. `answers` holds the squares where the other moves must land: the
// checking piece's and, for a slider, those between it and the king (none
// under a double check); every square when the side is not in check.
struct KingGuard {
  Bitboard risky;
  Bitboard answers = ~Bitboard{0};
};

// Whether m, generated for the position of `guard`, surely leaves the king in
// check: it is neither a king move nor a capture en passant, and lands on no
// square that answers the check. Asked before m is made, it spares the make,
// the look at the board and the unmake of most moves of a side in check. A
// move it lets pass may still be illegal (a pinned piece's), which the check
// test after the make finds.
inline bool Ignores_check(const KingGuard& guard, Move m) {
  return !(guard.answers & coord_bit[Move_to(m)]) && Moving_piece(m) != KING && Move_type(m) != MOVE_EN_PASSANT;
}

// `in_check` must say whether C's king is attacked now.
template <Colour C>
KingGuard Guard_king(const Board& board, bool in_check);

// Both parts of the full list for the side to move.
inline void Generate_all_moves(const Board& board, MoveList& list) {
  if (board.colour_move == White) {
    Generate_captures_white(board, list);
    Generate_moves_white(board, list);
  } else {
    Generate_captures_black(board, list);
    Generate_moves_black(board, list);
  }
}
