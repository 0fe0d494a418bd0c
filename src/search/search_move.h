// How the searches make a move and take it back. Besides the board, a search
// keeps the position's key, the key of each position on its path (for the
// repetition test) and the evaluation's running sums: one pair of routines
// does all of it, for the root, the alpha-beta and the quiescence searches,
// and one pair passes the move for the null move.
#pragma once

#include <cstdint>

#include "board/colour.h"
#include "board/make_move_inline.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "hash/keys.h"
#include "search/search.h"

// What a node puts back after each of its moves: its key and running sums.
// Taken once per node, since every move starts from the same position.
struct NodeState {
  std::uint64_t key;
  RunningEval running;
};

inline NodeState Node_state(const Search& s, const Board& board) { return {board.hash_key, s.running_eval}; }

// After a move of the node at `ply`: the key, the key of ply + 1 on the path
// and the running sums follow it.
template <Colour C>
inline void Follow_move(Search& s, Board& board, const UndoInfo& undo, Move m, int ply) {
  Update_key<C>(board, undo, m);
  s.path_keys[ply + 1] = board.hash_key;
  Update_running_eval<C>(s.running_eval, m);
}

// Makes `m`, a move of the node at `ply`, if it leaves C's king safe (by the
// check test prepared by Guard_king), and everything the search keeps follows
// it. False, and nothing changed, for a move that leaves the king attacked.
// Quiet moves, the most frequent kind, have a path of their own, on which the
// compiler knows the move's type: their maker (Make_quiet_move, the part of
// Make_move for that kind), the key update's quiet branch and the running sums
// of a quiet move (Update_running_eval_quiet).
template <Colour C>
inline bool Search_make(Search& s, Board& board, UndoInfo& undo, Move m, int ply, const KingGuard& guard) {
  if (Move_type(m) == MOVE_QUIET) {
    Make_quiet_move<C>(board, undo, m);
    if (Leaves_king_attacked<C>(board, guard, m)) {
      Unmake_quiet_move<C>(board, undo, m);
      return false;
    }
    Update_key<C>(board, undo, m);
    s.path_keys[ply + 1] = board.hash_key;
    Update_running_eval_quiet<C>(s.running_eval, m);
    return true;
  }
  if (!Make_legal_move<C>(board, undo, m, guard)) return false;
  Follow_move<C>(s, board, undo, m, ply);
  return true;
}

// The same with the king's square looked at after every move (the root's
// moves, searched once an iteration).
template <Colour C>
inline bool Search_make(Search& s, Board& board, UndoInfo& undo, Move m, int ply) {
  if (!Make_legal_move<C>(board, undo, m)) return false;
  Follow_move<C>(s, board, undo, m, ply);
  return true;
}

// The same for a capture of the quiescence search, which takes any capture
// (a capture of the king ends the line before it is made), keeps no key and
// no path: it never probes the table nor tests for repetition. Most of its
// moves are plain captures, whose make (Make_capture_move, the part of
// Make_move for that kind) and running sums (Update_running_eval_capture) are
// called directly.
template <Colour C>
inline void Search_make_capture(Search& s, Board& board, UndoInfo& undo, Move m) {
  if (Move_type(m) == MOVE_CAPTURE) {
    Make_capture_move<C>(board, undo, m);
    Update_running_eval_capture<C>(s.running_eval, m);
  } else {
    Make_move<C>(board, undo, m);
    Update_running_eval<C>(s.running_eval, m);
  }
}

// Takes back `m`, made by Search_make_capture from the node's `saved` state.
template <Colour C>
inline void Search_unmake_capture(Search& s, Board& board, const UndoInfo& undo, Move m, const NodeState& saved) {
  if (Move_type(m) == MOVE_CAPTURE) {
    Unmake_capture_move<C>(board, undo, m);
  } else {
    Unmake_move<C>(board, undo, m);
  }
  s.running_eval = saved.running;
}

// Takes back `m`, made by either Search_make from the node's `saved` state.
template <Colour C>
inline void Search_unmake(Search& s, Board& board, const UndoInfo& undo, Move m, const NodeState& saved) {
  if (Move_type(m) == MOVE_QUIET) {
    Unmake_quiet_move<C>(board, undo, m);
  } else {
    Unmake_move<C>(board, undo, m);
  }
  board.hash_key = saved.key;
  s.running_eval = saved.running;
}

// What the null move changes besides the side to move: the en-passant state.
struct NullUndo {
  std::uint8_t passage_yes;
  std::int32_t passage_x;
  std::int32_t passage_y;
  std::uint64_t key;
};

// C passes: the opponent moves next, no capture en passant is possible, and
// the key follows.
template <Colour C>
inline NullUndo Search_make_null(Board& board) {
  const NullUndo undo{board.taking_passage_yes, board.taking_passage_x, board.taking_passage_y, board.hash_key};
  if (undo.passage_yes) board.hash_key ^= En_passant_key(undo.passage_x, undo.passage_y);
  board.hash_key ^= key_white_to_move;
  board.taking_passage_yes = 0;
  board.taking_passage_x = 0;
  board.taking_passage_y = 0;
  board.colour_move = static_cast<std::uint8_t>(Side<C>::them);
  return undo;
}

template <Colour C>
inline void Search_unmake_null(Board& board, const NullUndo& undo) {
  board.taking_passage_yes = undo.passage_yes;
  board.taking_passage_x = undo.passage_x;
  board.taking_passage_y = undo.passage_y;
  board.colour_move = static_cast<std::uint8_t>(C);
  board.hash_key = undo.key;
}
