#include "eval/evaluate.h"

#include <bit>

#include "board/bit_tables.h"
#include "board/slider_attacks.h"

namespace {

// The evaluation facts that differ between the colours, on top of Side<C>.
template <Colour C>
struct Eval_side;

template <>
struct Eval_side<White> {
  // Squares with one of `pawns` strictly ahead of them on their file.
  static constexpr Bitboard Under(Bitboard pawns) {
    Bitboard x = pawns >> 8;
    x |= x >> 8;
    x |= x >> 16;
    return x | x >> 32;
  }
  // The pawn tables are written for White: a white pawn reads its own square.
  static constexpr int Pawn_index(int square) { return square; }
};

template <>
struct Eval_side<Black> {
  static constexpr Bitboard Under(Bitboard pawns) {
    Bitboard x = pawns << 8;
    x |= x << 8;
    x |= x << 16;
    return x | x << 32;
  }
  // A black pawn reads the square turned through the board's centre.
  static constexpr int Pawn_index(int square) { return 63 - square; }
};

// The three squares one rank ahead of a king of colour C on each square, taken
// by index: from the a- or h-file one of them wraps to the far file, and it is
// used as it is. A square past the end of the board (king on its own last rank,
// a white king on h7, a black king on a2) is left out, so it counts as covered.
template <Colour C>
constexpr SquareTable Shelter_table() {
  SquareTable table{};
  for (int s = 0; s < 64; ++s)
    for (int step = Side<C>::forward - 1; step <= Side<C>::forward + 1; ++step)
      if (const int q = s + step; q >= 0 && q < 64) table[s] |= Bitboard{1} << q;
  return table;
}
template <Colour C>
constexpr SquareTable shelter_squares = Shelter_table<C>();

// A colour's king term, seen from that colour's side. `enemy_phase` decides
// between the middle-game table with shelter and the end-game table.
template <Colour C>
std::int32_t King_term(const Board& board, std::int32_t enemy_phase) {
  const Bitboard king = Side<C>::own_pieces(board)[KING];
  if (!king) return 0;
  const int s = Bit_scan_forward(king);
  if (enemy_phase <= eval_tables.endgame_material) return eval_tables.king_table_end[s];
  // A shelter square is uncovered when it holds no piece of the king's colour.
  const int uncovered = std::popcount(shelter_squares<C>[s] & ~Side<C>::own_all(board));
  return eval_tables.king_table_middle[s] - eval_tables.king_shelter_penalty * uncovered;
}

// A colour's pawn structure, seen from that colour's side.
template <Colour C>
std::int32_t Pawn_term(const Board& board, std::int32_t enemy_phase) {
  const Bitboard own_pawns = Side<C>::own_pieces(board)[PAWN];
  const bool end_game = enemy_phase <= eval_tables.endgame_material;
  const std::int32_t* placement = end_game ? eval_tables.pawn_table_end : eval_tables.pawn_table_middle;

  std::int32_t score = 0;
  unsigned files_seen = 0;     // bit f: a pawn on file f
  unsigned files_doubled = 0;  // bit f: two or more
  for (Bitboard pawns = own_pawns; pawns; pawns &= pawns - 1) {
    const int s = Bit_scan_forward(pawns);
    score += placement[Eval_side<C>::Pawn_index(s)];
    const unsigned file = 1u << File_of(s);
    files_doubled |= files_seen & file;
    files_seen |= file;
  }
  // Two or more pawns on a file cost once for the file.
  score -= eval_tables.doubled_pawn_penalty * std::popcount(files_doubled);

  // Free files: no enemy pawn ahead on the own file counts twice and is needed
  // for the neighbour files to count at all; each neighbour file free ahead
  // (the squares beside the pawn) adds once. An edge pawn has one neighbour and
  // starts one free file up, so two free files make a passed pawn wherever it stands.
  const Bitboard blocked = Eval_side<C>::Under(Side<C>::enemy_pieces(board)[PAWN]);
  const Bitboard free_own = own_pawns & ~blocked;
  const Bitboard free_right = free_own & ~FILE_H & ~(blocked >> 1);
  const Bitboard free_left = free_own & ~FILE_A & ~(blocked << 1);
  score += eval_tables.pawn_file_bonus *
           (2 * std::popcount(free_own) + std::popcount(free_right) + std::popcount(free_left));
  if (end_game) {
    const Bitboard passed = (free_right & free_left) | (free_right & FILE_A) | (free_left & FILE_H);
    for (Bitboard p = passed; p; p &= p - 1)
      score += eval_tables.passed_pawn_table[Eval_side<C>::Pawn_index(Bit_scan_forward(p))];
  }
  return score;
}

// A colour's rooks, seen from that colour's side.
template <Colour C>
std::int32_t Rook_term(const Board& board) {
  const Bitboard own = Side<C>::own_all(board);
  std::int32_t score = 0;
  for (Bitboard rooks = Side<C>::own_pieces(board)[ROOK]; rooks; rooks &= rooks - 1)
    score += Rook_file_mobility(board, Bit_scan_forward(rooks), own) * eval_tables.rook_mobility_weight;
  return score;
}

// A colour's bishops and knights, seen from that colour's side. The bishop
// and knight tables are the same from both sides, so Black reads its own
// square too.
template <Colour C>
std::int32_t Placement_term(const Board& board) {
  const auto& pieces = Side<C>::own_pieces(board);
  std::int32_t score = 0;
  for (Bitboard bishops = pieces[BISHOP]; bishops; bishops &= bishops - 1)
    score += eval_tables.bishop_table[Bit_scan_forward(bishops)];
  for (Bitboard knights = pieces[KNIGHT]; knights; knights &= knights - 1)
    score += eval_tables.knight_table[Bit_scan_forward(knights)];
  return score;
}

// Pawn-structure scores already worked out, keyed by both pawn sets and both
// end-game flags: the term reads nothing else but the weights, and
// Init_eval_tables empties the record whenever it sets them.
struct PawnEntry {
  Bitboard white_pawns;
  Bitboard black_pawns;
  std::int32_t score;
  std::uint32_t flags;  // 0 marks an empty entry
};
constexpr int PAWN_CACHE_BITS = 12;
PawnEntry pawn_cache[1 << PAWN_CACHE_BITS];  // process-wide, emptied by Init_eval_tables

std::int32_t Cached_pawns(const Board& board, std::int32_t white_phase, std::int32_t black_phase) {
  const Bitboard w = board.white_piece[PAWN], b = board.black_piece[PAWN];
  const std::uint32_t flags = 1u | static_cast<std::uint32_t>(black_phase <= eval_tables.endgame_material) << 1 |
                              static_cast<std::uint32_t>(white_phase <= eval_tables.endgame_material) << 2;
  const Bitboard mixed = (w ^ (b * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
  PawnEntry& e = pawn_cache[mixed >> (64 - PAWN_CACHE_BITS)];
  if (e.flags == flags && e.white_pawns == w && e.black_pawns == b) return e.score;
  e = {w, b, Eval_pawns(board, white_phase, black_phase), flags};
  return e.score;
}

template <Colour C>
std::int32_t Material_of(const Board& board) {
  const auto& pieces = Side<C>::own_pieces(board);
  std::int32_t material = pieces[KING] ? eval_tables.piece_value[KING] : 0;
  for (int code = PAWN; code <= QUEEN; ++code) material += eval_tables.piece_value[code] * std::popcount(pieces[code]);
  return material;
}

}  // namespace

std::int32_t Rook_file_mobility(const Board& board, int square, Bitboard own) {
  // The rook's reach along its file, up and down to the first piece either way.
  const Bitboard file = FILE_A << File_of(square);
  return std::popcount(Rook_attacks(square, board.all_piece) & file & ~own);
}

std::int32_t Eval_kings(const Board& board, std::int32_t white_phase, std::int32_t black_phase) {
  return King_term<White>(board, black_phase) - King_term<Black>(board, white_phase);
}

std::int32_t Eval_pawns(const Board& board, std::int32_t white_phase, std::int32_t black_phase) {
  return Pawn_term<White>(board, black_phase) - Pawn_term<Black>(board, white_phase);
}

std::int32_t Eval_pieces(const Board& board) {
  return Rook_term<White>(board) - Rook_term<Black>(board) + Placement_term<White>(board) -
         Placement_term<Black>(board);
}

std::int32_t Material_balance(const Board& board) { return Material_of<White>(board) - Material_of<Black>(board); }

RunningEval Running_eval_of(const Board& board) {
  return {Placement_term<White>(board) - Placement_term<Black>(board), Phase_material<White>(board),
          Phase_material<Black>(board)};
}

std::int32_t Evaluate(const Board& board, const RunningEval& running) {
  std::int32_t score = 0;
  score += Eval_kings(board, running.white_phase, running.black_phase);
  score += Cached_pawns(board, running.white_phase, running.black_phase);
  score += Rook_term<White>(board) - Rook_term<Black>(board) + running.placement;
  return score;
}

std::int32_t Evaluate(const Board& board) { return Evaluate(board, Running_eval_of(board)); }

void Clear_pawn_cache() {
  for (PawnEntry& e : pawn_cache) e = PawnEntry{};
}
