// The move maker's bodies, as inline templates so that the search and perft
// loops can inline them; board/make_move.h declares the named entry points.
#pragma once

#include <cstddef>
#include <cstring>

#include "board/colour.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "eval/eval_tables.h"

namespace make_move_detail {

// Moves the piece of colour C standing on `from` to the empty square `to`
// and returns its code. `from` is cleared before `to` is written, so that the
// compiler knows the code on `to` afterwards.
template <Colour C>
inline int Shift_piece(Board& board, int from, int to) {
  using S = Side<C>;
  const int p = S::own_name(board, from);
  const Bitboard both = coord_bit[from] | coord_bit[to];
  S::own_all(board) ^= both;
  S::own_set(board, p) ^= both;
  S::own_name(board, from) = 0;
  S::own_name(board, to) = p;
  return p;
}

// Takes the piece of colour C off `square`.
template <Colour C>
inline void Remove_piece(Board& board, int square) {
  using S = Side<C>;
  const int q = S::own_name(board, square);
  S::own_all(board) ^= coord_bit[square];
  S::own_set(board, q) ^= coord_bit[square];
  S::own_name(board, square) = 0;
}

// Puts a piece of colour C with code `piece` on the empty `square`.
template <Colour C>
inline void Put_piece(Board& board, int square, int piece) {
  using S = Side<C>;
  S::own_all(board) ^= coord_bit[square];
  S::own_set(board, piece) ^= coord_bit[square];
  S::own_name(board, square) = piece;
}

// A king or rook of the mover leaving its square loses castling rights.
template <Colour C>
inline void Clear_own_rights(Board& board, int piece, int from) {
  using S = Side<C>;
  if (piece == KING) {
    S::castle_queen_side(board) = 0;
    S::castle_king_side(board) = 0;
  } else if (piece == ROOK) {
    if (from == S::queen_rook_home) S::castle_queen_side(board) = 0;
    if (from == S::king_rook_home) S::castle_king_side(board) = 0;
  }
}

// A rook of the opponent taken on its corner takes its castling right with it.
template <Colour C>
inline void Clear_enemy_rights(Board& board, int captured, int to) {
  using E = Side<Side<C>::them>;
  if (captured != ROOK) return;
  if (to == E::queen_rook_home) E::castle_queen_side(board) = 0;
  if (to == E::king_rook_home) E::castle_king_side(board) = 0;
}

// The side to move, the en-passant flag, two bytes of padding, the
// en-passant square and the castling flags lie together in the board record,
// and UndoInfo holds them in the same layout: make and unmake copy them as
// one 16-byte block.
static_assert(offsetof(Board, taking_passage_yes) - offsetof(Board, colour_move) ==
              offsetof(UndoInfo, taking_passage_yes));
static_assert(offsetof(Board, taking_passage_x) - offsetof(Board, colour_move) == offsetof(UndoInfo, taking_passage_x));
static_assert(offsetof(Board, taking_passage_y) - offsetof(Board, colour_move) == offsetof(UndoInfo, taking_passage_y));
static_assert(offsetof(Board, castling_Q) - offsetof(Board, colour_move) == offsetof(UndoInfo, castling_Q));
static_assert(offsetof(Board, castling_K) - offsetof(Board, colour_move) == offsetof(UndoInfo, castling_K));
static_assert(offsetof(Board, castling_q) - offsetof(Board, colour_move) == offsetof(UndoInfo, castling_q));
static_assert(offsetof(Board, castling_k) - offsetof(Board, colour_move) == offsetof(UndoInfo, castling_k));
static_assert(offsetof(UndoInfo, colour_move) == 0 && sizeof(UndoInfo) == 16);

// What every make does first: the state only make changes is saved, the
// side to move passes and the en-passant right lapses.
template <Colour C>
inline void Save_state(Board& board, UndoInfo& undo) {
  std::memcpy(&undo, &board.colour_move, sizeof undo);
  board.taking_passage_yes = 0;
  board.colour_move = static_cast<std::uint8_t>(Side<C>::them);
}

// What every unmake does last: only make changes the side to move, the
// castling flags and the en-passant state, and it saved all of them: putting
// every one back restores exactly what it changed.
template <Colour C>
inline void Restore_state(Board& board, const UndoInfo& undo) {
  board.all_piece = board.all_white_piece | board.all_black_piece;
  std::memcpy(&board.colour_move, &undo, sizeof undo);
}

}  // namespace make_move_detail

// Make_move and Unmake_move for the two most frequent kinds of move,
// MOVE_QUIET and MOVE_CAPTURE. Loops that have the type at hand may call them
// directly; with the whole change of one kind in view, the compiler can carry
// what make wrote over to the unmake that follows.
template <Colour C>
inline void Make_quiet_move(Board& board, UndoInfo& undo, Move m) {
  using namespace make_move_detail;
  using S = Side<C>;
  const int f = Move_from(m), t = Move_to(m);
  Save_state<C>(board, undo);
  const int p = Shift_piece<C>(board, f, t);
  if (p == PAWN && t - f == 2 * S::forward) {
    board.taking_passage_yes = 1;
    board.taking_passage_x = File_of(f);
    board.taking_passage_y = S::passage_rank;
  }
  Clear_own_rights<C>(board, p, f);
  board.all_piece = board.all_white_piece | board.all_black_piece;
}

template <Colour C>
inline void Unmake_quiet_move(Board& board, const UndoInfo& undo, Move m) {
  using namespace make_move_detail;
  Shift_piece<C>(board, Move_to(m), Move_from(m));
  Restore_state<C>(board, undo);
}

template <Colour C>
inline void Make_capture_move(Board& board, UndoInfo& undo, Move m) {
  using namespace make_move_detail;
  using S = Side<C>;
  const int f = Move_from(m), t = Move_to(m);
  Save_state<C>(board, undo);
  const int q = Side<S::them>::own_name(board, t);
  Remove_piece<S::them>(board, t);
  board.eval += S::eval_sign * eval_tables.piece_value[q];
  Clear_own_rights<C>(board, Shift_piece<C>(board, f, t), f);
  Clear_enemy_rights<C>(board, Captured_piece(m), t);
  board.all_piece = board.all_white_piece | board.all_black_piece;
}

template <Colour C>
inline void Unmake_capture_move(Board& board, const UndoInfo& undo, Move m) {
  using namespace make_move_detail;
  using S = Side<C>;
  const int c = Captured_piece(m), t = Move_to(m);
  Shift_piece<C>(board, t, Move_from(m));
  Put_piece<S::them>(board, t, c);
  board.eval -= S::eval_sign * eval_tables.piece_value[c];
  Restore_state<C>(board, undo);
}

template <Colour C>
[[gnu::always_inline]] inline void Make_move(Board& board, UndoInfo& undo, Move m) {
  using namespace make_move_detail;
  using S = Side<C>;
  constexpr Colour them = S::them;
  const int c = Captured_piece(m), type = Move_type(m), f = Move_from(m), t = Move_to(m);

  if (type == MOVE_QUIET) {
    Make_quiet_move<C>(board, undo, m);
    return;
  }
  if (type == MOVE_CAPTURE) {
    Make_capture_move<C>(board, undo, m);
    return;
  }
  Save_state<C>(board, undo);
  switch (type) {
    case MOVE_CASTLE_QUEEN:
      Shift_piece<C>(board, f, t);
      Shift_piece<C>(board, S::queen_rook_home, S::queen_rook_home + 3);
      S::castle_queen_side(board) = S::castle_king_side(board) = 0;
      break;
    case MOVE_CASTLE_KING:
      Shift_piece<C>(board, f, t);
      Shift_piece<C>(board, S::king_rook_home, S::king_rook_home - 2);
      S::castle_queen_side(board) = S::castle_king_side(board) = 0;
      break;
    case MOVE_EN_PASSANT:
      Shift_piece<C>(board, f, t);
      Remove_piece<them>(board, t - S::forward);
      board.eval += S::eval_sign * eval_tables.piece_value[PAWN];
      break;
    case MOVE_PROMOTION + KNIGHT:
    case MOVE_PROMOTION + BISHOP:
    case MOVE_PROMOTION + ROOK:
    case MOVE_PROMOTION + QUEEN: {
      const int n = type - MOVE_PROMOTION;
      Remove_piece<C>(board, f);
      Put_piece<C>(board, t, n);
      board.eval += S::eval_sign * (eval_tables.piece_value[n] - eval_tables.piece_value[PAWN]);
      break;
    }
    case MOVE_CAPTURE_PROMOTION + KNIGHT:
    case MOVE_CAPTURE_PROMOTION + BISHOP:
    case MOVE_CAPTURE_PROMOTION + ROOK:
    case MOVE_CAPTURE_PROMOTION + QUEEN: {
      const int n = type - MOVE_CAPTURE_PROMOTION;
      const int q = Side<them>::own_name(board, t);
      Remove_piece<C>(board, f);
      Remove_piece<them>(board, t);
      Put_piece<C>(board, t, n);
      board.eval +=
          S::eval_sign * (eval_tables.piece_value[q] - eval_tables.piece_value[PAWN] + eval_tables.piece_value[n]);
      Clear_enemy_rights<C>(board, c, t);
      break;
    }
    default:
      break;
  }
  board.all_piece = board.all_white_piece | board.all_black_piece;
}

template <Colour C>
inline void Unmake_move(Board& board, const UndoInfo& undo, Move m) {
  using namespace make_move_detail;
  using S = Side<C>;
  constexpr Colour them = S::them;
  const int c = Captured_piece(m), type = Move_type(m), f = Move_from(m), t = Move_to(m);

  if (type == MOVE_QUIET) {
    Unmake_quiet_move<C>(board, undo, m);
    return;
  }
  if (type == MOVE_CAPTURE) {
    Unmake_capture_move<C>(board, undo, m);
    return;
  }
  switch (type) {
    case MOVE_CASTLE_QUEEN:
    case MOVE_CASTLE_KING:
      Shift_piece<C>(board, t, f);
      if (type == MOVE_CASTLE_QUEEN)
        Shift_piece<C>(board, S::queen_rook_home + 3, S::queen_rook_home);
      else
        Shift_piece<C>(board, S::king_rook_home - 2, S::king_rook_home);
      break;
    case MOVE_EN_PASSANT:
      Shift_piece<C>(board, t, f);
      Put_piece<them>(board, t - S::forward, c);
      board.eval -= S::eval_sign * eval_tables.piece_value[PAWN];
      break;
    case MOVE_PROMOTION + KNIGHT:
    case MOVE_PROMOTION + BISHOP:
    case MOVE_PROMOTION + ROOK:
    case MOVE_PROMOTION + QUEEN: {
      const int n = S::own_name(board, t);
      Remove_piece<C>(board, t);
      board.eval += S::eval_sign * (eval_tables.piece_value[PAWN] - eval_tables.piece_value[n]);
      Put_piece<C>(board, f, PAWN);
      break;
    }
    case MOVE_CAPTURE_PROMOTION + KNIGHT:
    case MOVE_CAPTURE_PROMOTION + BISHOP:
    case MOVE_CAPTURE_PROMOTION + ROOK:
    case MOVE_CAPTURE_PROMOTION + QUEEN: {
      const int n = S::own_name(board, t);
      Remove_piece<C>(board, t);
      board.eval +=
          S::eval_sign * (eval_tables.piece_value[PAWN] - eval_tables.piece_value[n] - eval_tables.piece_value[c]);
      Put_piece<C>(board, f, PAWN);
      Put_piece<them>(board, t, c);
      break;
    }
    default:
      break;
  }
  Restore_state<C>(board, undo);
}

// Whether the move m just made by C left C's king attacked; `guard` was
// prepared on the position before m, and m was generated there. A castling
// needs no look: its generation found the king's square, the square it
// crosses and the one it lands on unattacked, and a king and rook moving along
// their back rank open no line onto the landing square.
template <Colour C>
inline bool Leaves_king_attacked(const Board& board, const KingGuard& guard, Move m) {
  const int type = Move_type(m);
  return (guard.risky & coord_bit[Move_from(m)]) && type != MOVE_CASTLE_QUEEN && type != MOVE_CASTLE_KING &&
         King_attacked<C>(board);
}

// Plays m when it does not leave the mover's own king attacked; otherwise the
// board is left as it was. Returns whether the move was played.
template <Colour C>
inline bool Make_legal_move(Board& board, UndoInfo& undo, Move m) {
  Make_move<C>(board, undo, m);
  if (!King_attacked<C>(board)) return true;
  Unmake_move<C>(board, undo, m);
  return false;
}

// The same, with the check test prepared for the position by Guard_king.
template <Colour C>
inline bool Make_legal_move(Board& board, UndoInfo& undo, Move m, const KingGuard& guard) {
  Make_move<C>(board, undo, m);
  if (!Leaves_king_attacked<C>(board, guard, m)) return true;
  Unmake_move<C>(board, undo, m);
  return false;
}
