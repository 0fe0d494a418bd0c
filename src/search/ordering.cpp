#include "search/ordering.h"

#include "board/movegen.h"

void Clear_killers(Killers& killers) {
  for (int ply = 0; ply < KILLER_PLIES; ++ply) killers.first[ply] = killers.second[ply] = 0;
}

void Sort_moves(MoveList& list) {
  for (int i = 0; i < list.capture_count; ++i) Sort_pass(list, i);
}

void Save_killer(Killers& killers, int ply, Move m) {
  if (killers.first[ply] == m) return;
  killers.second[ply] = killers.first[ply];
  killers.first[ply] = m;
}

namespace {

// Moves the first entry equal to `move` at or after `target` to `target`,
// shifting the entries in between up by one.
void Bring_forward(MoveList& list, Move move, int target) {
  for (int p = target; p < list.move_count; ++p) {
    if (list.move[p] != move) continue;
    const std::int32_t score = list.score[p];
    for (int j = p; j > target; --j) {
      list.move[j] = list.move[j - 1];
      list.score[j] = list.score[j - 1];
    }
    list.move[target] = move;
    list.score[target] = score;
    return;
  }
}

}  // namespace

void Killers_first(MoveList& list, int start, Move killer1, Move killer2) {
  if (killer1) Bring_forward(list, killer1, start);
  if (killer2) Bring_forward(list, killer2, start + 1);
}

void Move_first(MoveList& list, Move move) {
  if (move) Bring_forward(list, move, 0);
}

namespace {

// Where the killers go: behind the first capture, else to the front. (A
// capture's score is never negative, so the test of the score only guards
// against a scoring that would make it so.)
int Killer_start(const MoveList& list) { return list.capture_count != 0 && list.score[0] >= 0 ? 1 : 0; }

// The killers and the hash move brought forward in a list whose capture part is sorted.
void Bring_order_forward(MoveList& list, const MoveOrder& order) {
  Killers_first(list, Killer_start(list), order.killer1, order.killer2);
  Move_first(list, order.hash_move);
}

}  // namespace

template <Colour C>
void Order_quiet_part(const Board& board, MoveList& list, bool in_check, const MoveOrder& order) {
  Generate_moves<C>(board, list, in_check);
  Bring_order_forward(list, order);
}

template <Colour C>
void Order_moves(const Board& board, MoveList& list, bool in_check, const MoveOrder& order) {
  Generate_captures<C>(board, list);
  Sort_moves(list);
  Order_quiet_part<C>(board, list, in_check, order);
}

template <Colour C>
void Order_answering_part(const Board& board, MoveList& list, const MoveOrder& order, const KingGuard& guard) {
  Generate_answers<C>(board, list, guard.answers);
  // The second killer goes behind the first. Where the full list holds the
  // first and this one leaves it out, the second takes the first's place.
  MoveOrder kept = order;
  if (order.killer1 && Ignores_check(guard, order.killer1) && Quiet_move_listed<C>(board, order.killer1, true))
    kept = {order.killer2, 0, order.hash_move};
  Bring_order_forward(list, kept);
}

template <Colour C>
void Order_answers(const Board& board, MoveList& list, const MoveOrder& order, const KingGuard& guard) {
  Generate_captures<C>(board, list);
  Sort_moves(list);
  Order_answering_part<C>(board, list, order, guard);
}

template void Order_moves<White>(const Board&, MoveList&, bool, const MoveOrder&);
template void Order_moves<Black>(const Board&, MoveList&, bool, const MoveOrder&);
template void Order_answers<White>(const Board&, MoveList&, const MoveOrder&, const KingGuard&);
template void Order_answers<Black>(const Board&, MoveList&, const MoveOrder&, const KingGuard&);
template void Order_quiet_part<White>(const Board&, MoveList&, bool, const MoveOrder&);
template void Order_quiet_part<Black>(const Board&, MoveList&, bool, const MoveOrder&);
template void Order_answering_part<White>(const Board&, MoveList&, const MoveOrder&, const KingGuard&);
template void Order_answering_part<Black>(const Board&, MoveList&, const MoveOrder&, const KingGuard&);
