// Move ordering: capture sorting, the killer moves of each ply, and the order
// of an alpha-beta node's moves.
#pragma once

#include "board/board.h"
#include "board/colour.h"
#include "board/move.h"

constexpr int KILLER_PLIES = 101;

// Newest and previous quiet-ish move that caused a cut-off at each ply; 0 is none.
extern Move killer_1[KILLER_PLIES];
extern Move killer_2[KILLER_PLIES];

// Forgets every killer (at the start of each iteration).
void Clear_killers();

// Orders the capture part of the list by descending score (an exchange sort,
// so equal scores may change places); the quiet part is left alone.
void Sort_moves(MoveList& list);

// Records list.move[index] as the newest killer of `ply`.
void Save_killer(int ply, const MoveList& list, int index);

// Brings `killer1` to position `start` and `killer2` to `start` + 1, each only
// when it is not 0 and the list holds it at or after that position.
void Killers_first(MoveList& list, int start, Move killer1, Move killer2);

// Moves `move`, when it is not 0 and the list holds it, to the front.
void Move_first(MoveList& list, Move move);

// What orders a node's moves besides the moves themselves: the killers of its
// ply and the best move stored for its position (0 where there is none).
struct MoveOrder {
  Move killer1, killer2, hash_move;
};

// The moves of an alpha-beta node in search order: the captures sorted by
// victim and attacker, then the quiet moves as generated; the killers are
// brought forward (behind the first capture when it wins material or breaks
// even, else to the front), and the hash move before everything.
// `in_check` must say whether C's king is attacked.
template <Colour C>
void Order_moves(const Board& board, MoveList& list, bool in_check, const MoveOrder& order);

// Stands in a list for the quiet moves that have not been generated yet.
constexpr Move QUIET_PART = ~Move{0};

// The same order, as far as it goes before the first quiet move other than
// the killers and the hash move: the list holds those first moves, then
// QUIET_PART. Most nodes are cut off before they get there and never
// generate their quiet moves; one that gets there calls Order_moves, whose
// list begins with the same moves. A side with so many pieces that its moves
// might not all fit in a list gets the whole list at once.
template <Colour C>
void Order_first_moves(const Board& board, MoveList& list, bool in_check, const MoveOrder& order);
