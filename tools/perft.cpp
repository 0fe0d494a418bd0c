#include "perft.h"

#include <bit>
#include <sstream>
#include <string_view>

#include "board/make_move_inline.h"
#include "board/movegen.h"
#include "legal_count.h"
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

// The last ply, the plain way: each move is made, tested and taken back with
// no deeper call, and the moves that leave the king attacked are taken off
// the count. A loop of its own, so that nothing of the recursion is kept around it.
template <Colour C>
std::uint64_t Count_by_making(Board& board) {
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

// Whether Count_legal_moves may count C's moves: C has one king, and every
// pseudo-legal move of C fits in one list. Otherwise the plain way counts what
// the generators give.
template <Colour C>
bool Counter_applies(const Board& board) {
  return std::popcount(Side<C>::own_pieces(board)[KING]) == 1 && Fits_in_list<C>(board);
}

// The last ply: the legal moves are counted without making them.
template <Colour C>
std::uint64_t Count_legal(Board& board) {
  if (Counter_applies<C>(board)) [[likely]]
    return static_cast<std::uint64_t>(Count_legal_moves<C>(board));
  return Count_by_making<C>(board);
}

// Makes m with `make` and counts the replies when m is legal.
template <Colour C, auto make, auto unmake>
[[gnu::always_inline]] inline std::uint64_t Replies(Board& board, const KingGuard& guard, Move m) {
  UndoInfo undo;
  make(board, undo, m);
  const int replies = Leaves_king_attacked<C>(board, guard, m) ? 0 : Count_legal_moves<Side<C>::them>(board);
  unmake(board, undo, m);
  return static_cast<std::uint64_t>(replies);
}

// The last two plies, when the counter applies to the opponent's replies
// before C moves: it then applies after every move of C too, which takes the
// opponent's pieces away and adds none, and cannot take its king (it is not in
// check). So the question is asked once per position here, not once per reply.
template <Colour C>
std::uint64_t Count_two_plies(Board& board) {
  MoveList list;
  const KingGuard guard = Generate_with_guard<C>(board, list);
  std::uint64_t nodes = 0;
  for (int i = 0; i < list.move_count; ++i) {
    const Move m = list.move[i];
    // One branch per frequent kind of move, as in Count_by_making.
    if (Move_type(m) == MOVE_QUIET)
      nodes += Replies<C, Make_quiet_move<C>, Unmake_quiet_move<C>>(board, guard, m);
    else if (Move_type(m) == MOVE_CAPTURE)
      nodes += Replies<C, Make_capture_move<C>, Unmake_capture_move<C>>(board, guard, m);
    else
      nodes += Replies<C, Make_move<C>, Unmake_move<C>>(board, guard, m);
  }
  return nodes;
}

template <Colour C>
std::uint64_t Perft_of(Board& board, int depth) {
  constexpr Colour them = C == White ? Black : White;
  if (depth == 1) return Count_legal<C>(board);
  if (depth == 2 && Counter_applies<them>(board) && !King_attacked<them>(board)) return Count_two_plies<C>(board);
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

namespace {

std::vector<std::string> Split_blanks(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

bool All_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string Square_name(int square) {
  return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

}  // namespace

std::string Fen_problem(const std::string& fen) {
  const std::vector<std::string> fields = Split_blanks(fen);
  if (fields.empty()) return "the FEN is empty";
  if (fields.size() < 4 || fields.size() > 6)
    return "a FEN has 4 to 6 fields (placement, side to move, castling, en passant, and the two move counters), not " +
           std::to_string(fields.size());

  // Placement, rank 8 first: the piece letter on each square, '.' for none.
  char piece_on[64];
  int rank = 7, file = 0;
  for (const char c : fields[0]) {
    if (c == '/') {
      if (file != 8) return "rank " + std::to_string(rank + 1) + " has " + std::to_string(file) + " squares, not 8";
      if (--rank < 0) return "the placement has more than 8 ranks";
      file = 0;
    } else if (c >= '1' && c <= '8') {
      for (int i = 0; i < c - '0' && file < 9; ++i, ++file)
        if (file < 8) piece_on[8 * rank + file] = '.';
    } else if (std::string_view("PNBRQKpnbrqk").find(c) != std::string_view::npos) {
      if (file < 8) piece_on[8 * rank + file] = c;
      ++file;
    } else {
      return std::string("'") + c + "' is not a piece letter, a digit 1 to 8 or '/'";
    }
    if (file > 8) return "rank " + std::to_string(rank + 1) + " has more than 8 squares";
  }
  if (rank != 0) return "the placement has " + std::to_string(8 - rank) + " ranks, not 8";
  if (file != 8) return "rank 1 has " + std::to_string(file) + " squares, not 8";
  int white_kings = 0, black_kings = 0;
  for (int square = 0; square < 64; ++square) {
    white_kings += piece_on[square] == 'K';
    black_kings += piece_on[square] == 'k';
    if ((piece_on[square] == 'P' || piece_on[square] == 'p') && (square < 8 || square >= 56))
      return "a pawn stands on " + Square_name(square) + ", on the first or last rank";
  }
  if (white_kings != 1 || black_kings != 1)
    return "each side has one king; this position has " + std::to_string(white_kings) + " white and " +
           std::to_string(black_kings) + " black";

  const std::string& side = fields[1];
  if (side != "w" && side != "b") return "the side to move is 'w' or 'b', not '" + side + "'";
  const bool white_to_move = side == "w";

  const std::string& castling = fields[2];
  if (castling != "-") {
    for (std::size_t i = 0; i < castling.size(); ++i) {
      const char right = castling[i];
      if (std::string_view("KQkq").find(right) == std::string_view::npos)
        return "the castling field is '-' or letters of KQkq, not '" + castling + "'";
      if (castling.find(right, i + 1) != std::string::npos)
        return std::string("the castling field names ") + right + " twice";
      const bool white = right == 'K' || right == 'Q';
      const int king_square = white ? 4 : 60;
      const int rook_square = king_square + (right == 'K' || right == 'k' ? 3 : -4);
      if (piece_on[king_square] != (white ? 'K' : 'k') || piece_on[rook_square] != (white ? 'R' : 'r'))
        return std::string("castling right ") + right + " needs the " + (white ? "white" : "black") + " king on " +
               Square_name(king_square) + " and a rook on " + Square_name(rook_square);
    }
  }

  const std::string& passant = fields[3];
  if (passant != "-") {
    const int target_rank = white_to_move ? 5 : 2;
    if (passant.size() != 2 || passant[0] < 'a' || passant[0] > 'h' || passant[1] != '1' + target_rank)
      return "the en-passant field is '-' or a square on rank " + std::to_string(target_rank + 1) + " with " +
             (white_to_move ? "White" : "Black") + " to move, not '" + passant + "'";
    const int target = 8 * target_rank + (passant[0] - 'a');
    const int pawn_square = white_to_move ? target - 8 : target + 8;
    if (piece_on[target] != '.' || piece_on[pawn_square] != (white_to_move ? 'p' : 'P'))
      return "en-passant square " + passant + " needs a " + (white_to_move ? "black" : "white") + " pawn on " +
             Square_name(pawn_square) + " and nothing on " + passant;
  }

  if (fields.size() > 4 && !All_digits(fields[4])) return "the half-move clock is a number, not '" + fields[4] + "'";
  if (fields.size() > 5 && (!All_digits(fields[5]) || fields[5].find_first_not_of('0') == std::string::npos))
    return "the move number is a number from 1, not '" + fields[5] + "'";

  Board board;
  Set_fen(board, fen);
  if (white_to_move ? King_attacked_black(board) : King_attacked_white(board))
    return std::string("the side that has just moved (") + (white_to_move ? "Black" : "White") + ") is in check";
  return "";
}

SuiteLine Parse_suite_line(const std::string& line, SuiteCase& out, std::string& error) {
  out = SuiteCase{};
  error.clear();
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return SuiteLine::Blank;
  std::stringstream fields(line);
  std::string field;
  std::getline(fields, field, ';');
  out.fen = field.substr(first, field.find_last_not_of(" \t\r") - first + 1);
  error = Fen_problem(out.fen);
  if (!error.empty()) return SuiteLine::Malformed;
  while (std::getline(fields, field, ';')) {
    const std::vector<std::string> words = Split_blanks(field);
    if (words.empty()) continue;  // a ';' at the end of the line
    const bool depth_ok = words[0].size() > 1 && words[0][0] == 'D' && All_digits(words[0].substr(1)) &&
                          words[0].size() <= 3 && std::stoi(words[0].substr(1)) >= 1 &&
                          std::stoi(words[0].substr(1)) <= MAX_PERFT_DEPTH;
    if (words.size() != 2 || !depth_ok || !All_digits(words[1]) || words[1].size() > 19) {
      const auto begin = field.find_first_not_of(" \t");
      error = "'" + field.substr(begin, field.find_last_not_of(" \t\r") - begin + 1) +
              "' is not an entry 'D<depth> <count>' with depth 1 to " + std::to_string(MAX_PERFT_DEPTH);
      return SuiteLine::Malformed;
    }
    const int depth = std::stoi(words[0].substr(1));
    for (const auto& [seen, count] : out.expected)
      if (seen == depth) {
        error = "depth " + std::to_string(depth) + " is given twice";
        return SuiteLine::Malformed;
      }
    out.expected.emplace_back(depth, std::stoull(words[1]));
  }
  if (out.expected.empty()) {
    error = "no expected count after the FEN (';D1 <count> ;D2 <count> ...')";
    return SuiteLine::Malformed;
  }
  return SuiteLine::Case;
}
