#include "perft.h"

#include <sstream>

#include "board/make_move_inline.h"
#include "board/movegen.h"
#include "protocol/position.h"

namespace {

// The moves of the position, the check test set up for it.
template <Colour C>
KingGuard Generate_with_guard(Board& board, MoveList& list) {
  const bool in_check = King_attacked<C>(board) != 0;
  Generate_captures<C>(board, list);
  Generate_moves<C>(board, list, in_check);
  return Guard_king<C>(board, in_check);
}

// Makes m with `make`, tests the king and takes m back with `unmake`; true
// when m left the king attacked.
template <Colour C, auto make, auto unmake>
[[gnu::always_inline]] inline bool Illegal(Board& board, const KingGuard& guard, Move m) {
  UndoInfo undo;
  make(board, undo, m);
  const bool attacked = Leaves_king_attacked<C>(board, guard, m);
  unmake(board, undo, m);
  return attacked;
}

// The last ply: each move is made, tested and taken back with no deeper
// call, and the moves that leave the king attacked are taken off the count.
// A loop of its own, so that nothing of the recursion is kept around it.
template <Colour C>
std::uint64_t Count_legal(Board& board) {
  MoveList list;
  const KingGuard guard = Generate_with_guard<C>(board, list);
  int illegal = 0;
  for (int i = 0; i < list.move_count; ++i) {
    const Move m = list.move[i];
    // One branch per frequent kind of move: in each the compiler sees make and
    // unmake of that kind alone and carries what make wrote over to unmake.
    if (Move_type(m) == MOVE_QUIET)
      illegal += Illegal<C, Make_quiet_move<C>, Unmake_quiet_move<C>>(board, guard, m);
    else if (Move_type(m) == MOVE_CAPTURE)
      illegal += Illegal<C, Make_capture_move<C>, Unmake_capture_move<C>>(board, guard, m);
    else
      illegal += Illegal<C, Make_move<C>, Unmake_move<C>>(board, guard, m);
  }
  return static_cast<std::uint64_t>(list.move_count - illegal);
}

template <Colour C>
std::uint64_t Perft_of(Board& board, int depth) {
  constexpr Colour them = C == White ? Black : White;
  if (depth == 1) return Count_legal<C>(board);
  MoveList list;
  const KingGuard guard = Generate_with_guard<C>(board, list);
  std::uint64_t nodes = 0;
  for (int i = 0; i < list.move_count; ++i) {
    const Move m = list.move[i];
    UndoInfo undo;
    Make_move<C>(board, undo, m);
    if (!Leaves_king_attacked<C>(board, guard, m)) nodes += Perft_of<them>(board, depth - 1);
    Unmake_move<C>(board, undo, m);
  }
  return nodes;
}

template <Colour C>
std::vector<RootCount> Divide_of(Board& board, int depth) {
  constexpr Colour them = C == White ? Black : White;
  MoveList list;
  const KingGuard guard = Generate_with_guard<C>(board, list);
  std::vector<RootCount> counts;
  for (int i = 0; i < list.move_count; ++i) {
    UndoInfo undo;
    Make_move<C>(board, undo, list.move[i]);
    if (!Leaves_king_attacked<C>(board, guard, list.move[i]))
      counts.push_back({list.move[i], depth <= 1 ? 1 : Perft_of<them>(board, depth - 1)});
    Unmake_move<C>(board, undo, list.move[i]);
  }
  return counts;
}

}  // namespace

std::uint64_t Perft(Board& board, int depth) {
  if (depth <= 0) return 1;
  return board.colour_move == White ? Perft_of<White>(board, depth) : Perft_of<Black>(board, depth);
}

std::vector<RootCount> Perft_divide(Board& board, int depth) {
  return board.colour_move == White ? Divide_of<White>(board, depth) : Divide_of<Black>(board, depth);
}

void Set_fen(Board& board, const std::string& fen) {
  board = Board{};
  Read_fen(board, ("fen " + fen + " ").c_str());
}

bool Parse_suite_line(const std::string& line, SuiteCase& out) {
  std::stringstream fields(line);
  std::string field;
  out = SuiteCase{};
  if (!std::getline(fields, field, ';')) return false;
  const auto first = field.find_first_not_of(" \t\r");
  if (first == std::string::npos || field[first] == '#') return false;
  out.fen = field.substr(first, field.find_last_not_of(" \t\r") - first + 1);
  while (std::getline(fields, field, ';')) {
    std::stringstream entry(field);
    std::string name;
    std::uint64_t count = 0;
    if (entry >> name >> count && name.size() > 1 && name[0] == 'D')
      out.expected.emplace_back(std::stoi(name.substr(1)), count);
  }
  return true;
}
