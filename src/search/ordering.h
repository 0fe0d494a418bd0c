// Move ordering: capture sorting, the killer moves of each ply, and the order
// of an alpha-beta node's moves.
#pragma once

#include "board/board.h"
#include "board/colour.h"
#include "board/move.h"
#include "board/movegen.h"
#include "search/search.h"

// Forgets every killer (at the start of each iteration).
void Clear_killers(Killers& killers);

// Orders the capture part of the list by descending score (an exchange sort,
// so equal scores may change places); the quiet part is left alone.
void Sort_moves(MoveList& list);

// Pass `i` of the exchange sort, which Sort_moves runs for every entry: once passes 0 to i - 1
// have run, it puts at entry i the move Sort_moves puts there, and leaves the
// entries after i as the whole sort has them after its pass i. A search that
// is often cut off at its first capture runs the passes one move at a time and
// skips those of the moves it never reaches, with the order of Sort_moves.
// Entry i is held in registers while the pass runs: exchanging it with entry j
// then writes entry j only.
inline void Sort_pass(MoveList& list, int i) {
  // The count is read once: the stores into the list might change it for all
  // the compiler knows.
  const int n = list.capture_count;
  Move move = list.move[i];
  std::int32_t score = list.score[i];
  for (int j = i + 1; j < n; ++j) {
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

// The same order for a side in check, with the quiet part of Generate_answers
// on `guard` (prepared by Guard_king): Order_moves's list less the quiet moves
// that cannot answer the check, the others in the same order.
template <Colour C>
void Order_answers(const Board& board, MoveList& list, const MoveOrder& order, const KingGuard& guard);

// The last steps of Order_moves and Order_answers, for a list whose capture
// part they would have made: generated, and sorted by Sort_moves (or by every
// pass of Sort_pass in turn). They add the quiet part and bring the killers
// and the hash move forward.
template <Colour C>
void Order_quiet_part(const Board& board, MoveList& list, bool in_check, const MoveOrder& order);
template <Colour C>
void Order_answering_part(const Board& board, MoveList& list, const MoveOrder& order, const KingGuard& guard);

// Stands in the order for the quiet moves that have not been generated yet.
constexpr Move QUIET_PART = ~Move{0};

// The moves of an alpha-beta node handed out one at a time, in the order of
// Order_moves, with only as much of that order worked out as the search
// reaches: most nodes are cut off after a move or two.
//
// Up to the first quiet move other than the killers and the hash move, the
// order of Order_moves is that of a shorter list: the captures, sorted; then
// QUIET_PART, standing for the quiet part; then those of the killers and the
// hash move that the quiet part holds (Quiet_move_listed). Bringing the
// killers and the hash move forward moves each of them to a place among the
// first three and leaves every other move in its order. The picker therefore
// keeps a head, the first moves of that list with the killers and the hash
// move brought forward exactly as Killers_first and Move_first bring them,
// and a tail, the rest of the list in order: the captures as Sort_pass sorts
// them one at a time, passing over the moves the head took out of the tail
// (which stay in the capture array, so that the passes exchange the same
// moves as Sort_moves does), then QUIET_PART. The quiet moves are generated
// when QUIET_PART comes up: Order_moves then lists every move, and its list
// begins with the moves handed out already. A side with so many pieces that
// its moves might not all fit in a list gets the whole list at once.
//
// The first move, the hash move when the list holds it, else the best
// capture, else the first killer, is handed out before the head is worked
// out; a quiet hash move, or one that is a plain capture, before even the
// captures are generated.
//
// A side in check passes over the moves that cannot answer it (Ignores_check
// on `guard`, prepared by Guard_king for the position): they are never made,
// but they keep their places in the order, so First and Late say what they
// would say had every move been handed out. Told `narrow`, it does not even
// generate the quiet ones (Order_answers), and First and Late are no longer
// kept once the quiet part is reached: the alpha-beta search asks neither off
// the principal variation in check. A crowded side (below) is never narrowed,
// since a full list may have left moves out that a narrowed one would hold.
template <Colour C>
class MovePicker {
 public:
  MovePicker(const Board& board, bool in_check, const MoveOrder& order, const KingGuard& guard, bool narrow)
      : board_(board), in_check_(in_check), order_(order), guard_(guard), narrow_(in_check && narrow) {
    if (!Fits_in_list<C>(board)) {
      Order_moves<C>(board, list_, in_check, order);
      whole_ = true;
      late_from_ = list_.capture_count + 3;
      return;
    }
    // The first move is known before the head is worked out: the hash move
    // when the list holds it (Bring_forward puts it at the front); else the
    // best capture, when the killers go behind it; else, with no capture,
    // the first killer when the list holds it. The rest of the head is
    // worked out only when a second move is asked for, and most nodes are
    // cut off by their first. A quiet hash move is found in the list without
    // generating it, and so is a plain capture; the captures then wait for
    // the second move.
    const Move hash = order.hash_move;
    const bool plain_capture = Move_type(hash) == MOVE_CAPTURE;
    if (Quiet_kind(hash) ? Quiet_move_listed<C>(board, hash, in_check)
                         : plain_capture && Capture_move_listed<C>(board, hash)) {
      Wait_with(hash);
      captures_wait_ = true;
      return;
    }
    Generate_head_captures();
    // A promotion or a capture en passant is looked for in the capture part.
    if (hash && !Quiet_kind(hash) && !plain_capture && In_tail(hash)) {
      Wait_with(hash);
    } else if (list_.capture_count != 0 && list_.score[0] >= 0) {
      Wait_with(list_.move[0]);
    } else if (list_.capture_count == 0 && Quiet_kind(order.killer1) &&
               Quiet_move_listed<C>(board, order.killer1, in_check)) {
      Wait_with(order.killer1);
    } else {
      Order_head();
    }
  }

  // The next move, or 0 once every move has been handed out.
  Move Next() {
    Move m = Next_in_order();
    if (in_check_)
      while (m && Ignores_check(guard_, m)) {
        // Narrowed, the quiet part generated will leave out this quiet move.
        if (narrow_ && !whole_ && Move_type(m) == MOVE_QUIET) ++left_out_;
        m = Next_in_order();
      }
    return m;
  }

  // Whether the move handed out last is the first of the order.
  bool First() const { return next_ == 1; }

  // Whether the move handed out last is a late one: it comes after the
  // captures and the two killers.
  bool Late() const { return next_ > late_from_; }

 private:
  // The head: the killers and the hash move the quiet part holds, then each
  // of them brought forward.
  void Order_head() {
    for (const Move m : {order_.killer1, order_.killer2, order_.hash_move}) {
      if (!m || Quiet_listed(m) || !Quiet_move_listed<C>(board_, m, in_check_)) continue;
      quiet_listed_[quiet_listed_count_++] = m;
    }
    // Where Killers_first puts the killers: behind the first capture, else at the front.
    const unsigned killer_start = list_.capture_count != 0 && list_.score[0] >= 0 ? 1u : 0u;
    Bring_forward(order_.killer1, killer_start);
    Bring_forward(order_.killer2, killer_start + 1);
    Bring_forward(order_.hash_move, 0);
  }

  // The next move of the order, or 0 once every move has been handed out.
  Move Next_in_order() {
    if (head_waits_) {
      // The first move, known from the start.
      if (next_ == 0) {
        ++next_;
        return first_;
      }
      // The head it heads, worked out now; its first move was handed out.
      head_waits_ = false;
      if (captures_wait_) {
        captures_wait_ = false;
        Generate_head_captures();
      }
      Order_head();
      if (head_count_ != 0)
        head_next_ = 1;
      else
        Pull();
    }
    if (!whole_) {
      const Move m = head_next_ < head_count_ ? head_[head_next_++] : Pull();
      if (m != QUIET_PART) {
        ++next_;
        return m;
      }
      // The whole list, whose first moves are those handed out already
      // (narrowed, less those it leaves out). Its capture part is the one
      // generated: the passes not run yet finish its sort.
      for (; passes_ < list_.capture_count; ++passes_) Sort_pass(list_, passes_);
      if (narrow_) {
        Order_answering_part<C>(board_, list_, order_, guard_);
        next_ -= left_out_;
      } else {
        Order_quiet_part<C>(board_, list_, in_check_, order_);
      }
      whole_ = true;
    }
    if (next_ >= list_.move_count) return 0;
    return list_.move[next_++];
  }

  // The first move is `first`; the head waits for the second.
  void Wait_with(Move first) {
    first_ = first;
    head_waits_ = true;
  }

  // The capture part, its best capture sorted to the front; where the late
  // moves begin.
  void Generate_head_captures() {
    Generate_captures<C>(board_, list_);
    late_from_ = list_.capture_count + 3;
    if (list_.capture_count != 0) {
      Sort_pass(list_, 0);
      passes_ = 1;
    }
  }

  // Whether m is of a kind the quiet part holds: a quiet move or a castling.
  static bool Quiet_kind(Move m) {
    const int type = Move_type(m);
    return m && (type == MOVE_QUIET || type == MOVE_CASTLE_QUEEN || type == MOVE_CASTLE_KING);
  }

  bool Taken(Move m) const {
    for (int i = 0; i < taken_count_; ++i)
      if (taken_[i] == m) return true;
    return false;
  }
  bool Quiet_listed(Move m) const {
    for (int i = 0; i < quiet_listed_count_; ++i)
      if (quiet_listed_[i] == m) return true;
    return false;
  }

  // The first move of the tail, taken off it; 0 when it is empty.
  Move Pull() {
    while (next_capture_ < list_.capture_count) {
      if (next_capture_ == passes_) Sort_pass(list_, passes_++);
      const Move m = list_.move[next_capture_++];
      if (!Taken(m)) return m;
    }
    if (!quiet_part_pulled_) {
      quiet_part_pulled_ = true;
      return QUIET_PART;
    }
    while (quiet_listed_next_ < quiet_listed_count_) {
      const Move m = quiet_listed_[quiet_listed_next_++];
      if (!Taken(m)) return m;
    }
    return 0;
  }

  // Whether the tail holds m. No move is listed twice, so the sorted
  // captures not yet pulled hold it when the unsorted ones do. The capture
  // part holds no quiet move and no castling: those are looked for among the
  // quiet part's killers and hash move only.
  bool In_tail(Move m) const {
    if (Taken(m)) return false;
    if (Quiet_kind(m)) {
      for (int i = quiet_listed_next_; i < quiet_listed_count_; ++i)
        if (quiet_listed_[i] == m) return true;
      return false;
    }
    for (int i = next_capture_; i < list_.capture_count; ++i)
      if (list_.move[i] == m) return true;
    return false;
  }

  // Bring_forward on the list the head and the tail make: the first entry
  // equal to `move` at or after `target` goes to `target`, the entries in
  // between move up by one. The target is at most 2 and the head grows by at
  // most one move a call, so it never holds more than four.
  void Bring_forward(Move move, unsigned target) {
    if (!move) return;
    for (; head_count_ < target; ++head_count_) {
      head_[head_count_] = Pull();
      if (!head_[head_count_]) return;  // the list ends before the target
    }
    unsigned p = target;
    while (p < head_count_ && head_[p] != move) ++p;
    if (p == head_count_) {
      if (!In_tail(move)) return;
      taken_[taken_count_++] = move;
      ++head_count_;
    }
    for (; p > target; --p) head_[p] = head_[p - 1];
    head_[target] = move;
  }

  const Board& board_;
  const bool in_check_;
  const MoveOrder order_;
  const KingGuard guard_;
  const bool narrow_;
  int left_out_ = 0;  // quiet moves handed out that the narrowed quiet part leaves out
  MoveList list_;     // the captures, sorted up to `passes_`; the whole list once `whole_`
  bool whole_ = false;
  bool head_waits_ = false;     // the head is worked out when the second move is asked for
  Move first_ = 0;              // the first move, handed out before the head is worked out
  bool captures_wait_ = false;  // the capture part is generated when the second move is asked for
  int next_ = 0;                // moves handed out
  // Moves handed out after this many are late; until the captures are
  // generated, only the first move has been, and it is never late.
  int late_from_ = 3;
  Move head_[6];
  unsigned head_count_ = 0, head_next_ = 0;
  int passes_ = 0;        // the passes of Sort_pass run so far
  int next_capture_ = 0;  // the first capture not yet pulled
  bool quiet_part_pulled_ = false;
  Move quiet_listed_[3];  // the killers and hash move the quiet part holds
  int quiet_listed_count_ = 0, quiet_listed_next_ = 0;
  Move taken_[3];  // moves the head took out of the tail
  int taken_count_ = 0;
};
