// Move ordering: capture sorting, the killer moves of each ply, and the order
// of an alpha-beta node's moves.
#pragma once

#include "board/board.h"
#include "board/colour.h"
#include "board/move.h"
#include "search/search.h"

// Forgets every killer (at the start of each iteration).
void Clear_killers(Killers& killers);

// Orders the capture part of the list by descending score (an exchange sort,
// so equal scores may change places); the quiet part is left alone.
void Sort_moves(MoveList& list);

// Pass `i` of Sort_moves's exchange sort on its own: once passes 0 to i - 1
// have run, it puts at entry i the move Sort_moves puts there, and leaves the
// entries after i as the whole sort has them after its pass i. A search that
// is often cut off at its first capture runs the passes one move at a time and
// skips those of the moves it never reaches, with the order of Sort_moves.
// Entry i is held in registers while the pass runs: exchanging it with entry j
// then writes entry j only.
inline void Sort_pass(MoveList& list, int i) {
  Move move = list.move[i];
  std::int32_t score = list.score[i];
  for (int j = i + 1; j < list.capture_count; ++j) {
    if (score >= list.score[j]) continue;
    const Move next_move = list.move[j];
    const std::int32_t next_score = list.score[j];
    list.move[j] = move;
    list.score[j] = score;
    move = next_move;
    score = next_score;
  }
  list.move[i] = move;
  list.score[i] = score;
}

// Records `m` as the newest killer of `ply`.
void Save_killer(Killers& killers, int ply, Move m);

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
// brought forward (behind the first capture when the list has one, since a
// capture's score is never negative; else to the front), and the hash move
// before everything.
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

// The moves of an alpha-beta node handed out one at a time, in the order of
// Order_moves. It starts from Order_first_moves and generates the quiet moves
// only when the search reaches them: most nodes are cut off before.
template <Colour C>
class MovePicker {
 public:
  MovePicker(const Board& board, bool in_check, const MoveOrder& order)
      : board_(board), in_check_(in_check), order_(order) {
    Order_first_moves<C>(board, list_, in_check, order);
    late_from_ = list_.capture_count + 3;
  }

  // The next move, or 0 once every move has been handed out.
  Move Next() {
    if (next_ >= list_.move_count) return 0;
    Move m = list_.move[next_];
    if (m == QUIET_PART) [[unlikely]] {
      // The whole list, whose first moves are those handed out already.
      Order_moves<C>(board_, list_, in_check_, order_);
      if (next_ == list_.move_count) return 0;
      m = list_.move[next_];
    }
    ++next_;
    return m;
  }

  // Whether the move handed out last is a late one: it comes after the
  // captures and the two killers.
  bool Late() const { return next_ > late_from_; }

 private:
  const Board& board_;
  const bool in_check_;
  const MoveOrder order_;
  MoveList list_;
  int next_ = 0;
  int late_from_ = 0;
};
