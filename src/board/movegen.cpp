#include "board/movegen.h"

#include <bit>
#include <cstddef>

#include "board/colour.h"
#include "board/rays.h"
#include "board/slider_attacks.h"

namespace {

constexpr int promotion_pieces[4] = {QUEEN, ROOK, BISHOP, KNIGHT};

// Appends moves to a list; generation stops taking new pieces once the list is
// full, and the slack behind MAX_MOVES holds what the last piece wrote. A
// writer that is not BOUNDED serves a generation that cannot fill the list,
// and never finds it full.
template <bool BOUNDED = true>
struct ListWriter {
  MoveList& list;
  // Wider than the list's entries, so that the compiler need not assume a
  // store into the list changes it.
  std::ptrdiff_t n;

  bool full() const { return BOUNDED && n >= MAX_MOVES; }
  void add(Move m, int score) {
    list.move[n] = m;
    list.score[n] = score;
    ++n;
  }
  void add_unscored(Move m) { list.move[n++] = m; }
  int count() const { return n < MAX_MOVES ? static_cast<int>(n) : MAX_MOVES; }
};

template <Colour C, typename Writer>
void Add_capture(Writer& out, const Board& board, int from, int to, int piece) {
  const int victim = Side<C>::enemy_names(board)[to];
  out.add(Make_move_word(victim, MOVE_CAPTURE, from, to, piece), 10 * victim - piece);
}

// Squares the piece with code P (bishop, rook or queen) attacks from `from`.
template <int P>
inline Bitboard Attacks_of(int from, Bitboard occupied) {
  if constexpr (P == BISHOP) return Bishop_attacks(from, occupied);
  if constexpr (P == ROOK) return Rook_attacks(from, occupied);
  return Queen_attacks(from, occupied);
}

// The rays of the piece with code P in the order its moves are written.
template <int P>
constexpr const auto& rays_of() {
  if constexpr (P == BISHOP) {
    return bishop_rays;
  } else if constexpr (P == ROOK) {
    return rook_rays;
  } else {
    return queen_rays;
  }
}

// The first square of `found` (at most one square per ray from `from`) in the order of `rays`.
template <std::size_t N>
inline int First_in_ray_order(Bitboard found, int from, const Ray (&rays)[N]) {
  if (!(found & (found - 1))) return Bit_scan_forward(found);  // one square: nothing to order
  for (const Ray& ray : rays)
    if (const Bitboard on_ray = found & (*ray.table)[from]) return Bit_scan_forward(on_ray);
  return Bit_scan_forward(found);  // not reached: every square of `found` lies on a ray
}

// Captures of one kind of sliding piece: at most one per ray, the nearest
// blocker when it is an enemy, rays in their fixed order.
template <Colour C, int P, typename Writer>
void Slider_captures(Writer& out, const Board& board, Bitboard sliders, Bitboard enemy) {
  for (; sliders && !out.full(); sliders &= sliders - 1) {
    const int from = Bit_scan_forward(sliders);
    const Bitboard targets = Attacks_of<P>(from, board.all_piece) & enemy;
    if (!targets) continue;
    if (!(targets & (targets - 1))) {
      Add_capture<C>(out, board, from, Bit_scan_forward(targets), P);
      continue;
    }
    // Unrolled, the loop reads each ray's table at a fixed address.
#pragma GCC unroll 8
    for (const Ray& ray : rays_of<P>())
      if (const Bitboard t = targets & (*ray.table)[from]) Add_capture<C>(out, board, from, Bit_scan_forward(t), P);
  }
}

// Quiet moves of one kind of sliding piece: the free squares of each ray in
// rising order, those in `targets` (the empty squares, or some of them) only.
template <int P>
void Slider_moves(ListWriter<>& out, const Board& board, Bitboard sliders, Bitboard targets) {
  for (; sliders && !out.full(); sliders &= sliders - 1) {
    const int from = Bit_scan_forward(sliders);
    const Bitboard free = Attacks_of<P>(from, board.all_piece) & targets;
    if (!free) continue;
    const Move base = Make_move_word(0, MOVE_QUIET, from, 0, P);
    // Unrolled, the loop reads each ray's table at a fixed address.
#pragma GCC unroll 8
    for (const Ray& ray : rays_of<P>())
      for (Bitboard to = free & (*ray.table)[from]; to; to &= to - 1)
        out.add_unscored(With_to(base, Bit_scan_forward(to)));
  }
}

constexpr Bitboard RANKS_2_TO_7 = 0x00FFFFFFFFFFFF00ULL;

// Squares from which a pawn of colour C attacks a member of `targets`: the
// squares of Side<C>::pawn_captures() turned round.
template <Colour C>
constexpr Bitboard Pawns_next_to(Bitboard targets) {
  if constexpr (C == White) {
    return (((targets >> 7) & ~FILE_A) | ((targets >> 9) & ~FILE_H)) & RANKS_2_TO_7;
  } else {
    return (((targets << 9) & ~FILE_A) | ((targets << 7) & ~FILE_H)) & RANKS_2_TO_7;
  }
}

// All squares on the four straight lines and on the four diagonals through a square.
constexpr SquareTable Union_of(const SquareTable& a, const SquareTable& b, const SquareTable& c, const SquareTable& d) {
  SquareTable u{};
  for (int s = 0; s < 64; ++s) u[s] = a[s] | b[s] | c[s] | d[s];
  return u;
}
constexpr SquareTable rook_lines = Union_of(ray_up, ray_down, ray_left, ray_right);
constexpr SquareTable bishop_lines = Union_of(ray_up_right, ray_up_left, ray_down_left, ray_down_right);

// Code of a piece of C's opponent attacking `square`, or 0. The first found
// is named: rooks and queens on the lines (rays up, left, down, right), then
// bishops and queens on the diagonals (up-right, up-left, down-left,
// down-right), knights, the king, pawns. Sliders whose lines through the square
// are bare cannot attack it: no lookup then.
template <Colour C>
int Attacker_of(const Board& board, int square) {
  using E = Side<Side<C>::them>;
  const auto& enemy = E::own_pieces(board);
  const Bitboard straight = enemy[ROOK] | enemy[QUEEN];
  const Bitboard diagonal = enemy[BISHOP] | enemy[QUEEN];
  if (rook_lines[square] & straight)
    if (const Bitboard a = Rook_attacks(square, board.all_piece) & straight)
      return E::own_names(board)[First_in_ray_order(a, square, rook_rays)];
  if (bishop_lines[square] & diagonal)
    if (const Bitboard a = Bishop_attacks(square, board.all_piece) & diagonal)
      return E::own_names(board)[First_in_ray_order(a, square, bishop_rays)];
  if (knight_moves[square] & enemy[KNIGHT]) return KNIGHT;
  if (king_moves[square] & enemy[KING]) return KING;
  if (pawn_checkers<C>[square] & enemy[PAWN]) return PAWN;
  return 0;
}

// Whether a piece of C's opponent attacks square a or square b: the same
// answer as two calls of Attacker_of, with the tables of both squares joined.
template <Colour C>
bool Either_attacked(const Board& board, int a, int b) {
  using E = Side<Side<C>::them>;
  const auto& enemy = E::own_pieces(board);
  if ((knight_moves[a] | knight_moves[b]) & enemy[KNIGHT]) return true;
  if ((king_moves[a] | king_moves[b]) & enemy[KING]) return true;
  if ((pawn_checkers<C>[a] | pawn_checkers<C>[b]) & enemy[PAWN]) return true;
  const Bitboard straight = enemy[ROOK] | enemy[QUEEN];
  const Bitboard diagonal = enemy[BISHOP] | enemy[QUEEN];
  for (const int square : {a, b}) {
    if ((rook_lines[square] & straight) && (Rook_attacks(square, board.all_piece) & straight)) return true;
    if ((bishop_lines[square] & diagonal) && (Bishop_attacks(square, board.all_piece) & diagonal)) return true;
  }
  return false;
}

// Generate_captures with a writer that stops at a full list when BOUNDED.
template <Colour C, bool BOUNDED>
[[gnu::always_inline]] inline void Captures(const Board& board, MoveList& list, const Bitboard enemy) {
  using S = Side<C>;
  const auto& own = S::own_pieces(board);
  const auto& enemy_names = S::enemy_names(board);
  ListWriter<BOUNDED> out{list, 0};

  // 1. Pawns: promotions (queen, rook, bishop, knight), captures, en passant.
  // Only pawns that write something are visited.
  constexpr Bitboard promotion_rank = Bitboard{0xFF} << (8 * S::promotion_rank);
  constexpr Bitboard en_passant_rank = Bitboard{0xFF} << (8 * S::en_passant_rank);
  const Bitboard active = Pawns_next_to<C>(enemy) | promotion_rank | (board.taking_passage_yes ? en_passant_rank : 0);
  for (Bitboard pawns = own[PAWN] & active; pawns && !out.full(); pawns &= pawns - 1) {
    const int from = Bit_scan_forward(pawns);
    const Bitboard targets = S::pawn_captures()[from] & enemy;
    if (Rank_of(from) == S::promotion_rank) {
      const int ahead = from + S::forward;
      if (!(board.all_piece & coord_bit[ahead]))
        for (int p : promotion_pieces)
          out.add(Make_move_word(0, MOVE_PROMOTION + p, from, ahead, PAWN), MOVE_PROMOTION + p);
      for (Bitboard t = targets; t; t &= t - 1) {
        const int to = Bit_scan_forward(t);
        for (int p : promotion_pieces)
          out.add(Make_move_word(enemy_names[to], MOVE_CAPTURE_PROMOTION + p, from, to, PAWN),
                  MOVE_CAPTURE_PROMOTION + p);
      }
    } else {
      for (Bitboard t = targets; t; t &= t - 1) Add_capture<C>(out, board, from, Bit_scan_forward(t), PAWN);
    }
    if (board.taking_passage_yes && Rank_of(from) == S::en_passant_rank) {
      const int to = board.taking_passage_x + 8 * board.taking_passage_y;
      const bool towards_h = to == from + S::forward + 1 && File_of(from) != 7;
      const bool towards_a = to == from + S::forward - 1 && File_of(from) != 0;
      if (towards_h || towards_a)
        out.add(Make_move_word(enemy_names[to - S::forward], MOVE_EN_PASSANT, from, to, PAWN), 5);
    }
  }

  // 2. Knights.
  for (Bitboard knights = own[KNIGHT]; knights && !out.full(); knights &= knights - 1) {
    const int from = Bit_scan_forward(knights);
    for (Bitboard t = knight_moves[from] & enemy; t; t &= t - 1)
      Add_capture<C>(out, board, from, Bit_scan_forward(t), KNIGHT);
  }

  // 3-5. Bishops, rooks, queens: the nearest piece on each ray, when it is an enemy.
  Slider_captures<C, BISHOP>(out, board, own[BISHOP], enemy);
  Slider_captures<C, ROOK>(out, board, own[ROOK], enemy);
  Slider_captures<C, QUEEN>(out, board, own[QUEEN], enemy);

  // 6. King.
  if (own[KING] && !out.full()) {
    const int from = Bit_scan_forward(own[KING]);
    for (Bitboard t = king_moves[from] & enemy; t; t &= t - 1)
      Add_capture<C>(out, board, from, Bit_scan_forward(t), KING);
  }

  list.capture_count = list.move_count = out.count();
}

// Most captures and promotions one piece can have: those of a pawn about to
// promote, 4 promotions and 2 captures that promote 4 ways. A side of so few
// pieces that their most cannot fill a list needs no test of the list.
constexpr int MOST_CAPTURES_OF_A_PIECE = 12;
constexpr int MOST_PIECES_UNBOUNDED = MAX_MOVES / MOST_CAPTURES_OF_A_PIECE;

}  // namespace

template <Colour C>
void Generate_captures(const Board& board, MoveList& list, const Bitboard enemy) {
  if (std::popcount(Side<C>::own_all(board)) <= MOST_PIECES_UNBOUNDED)
    Captures<C, false>(board, list, enemy);
  else
    Captures<C, true>(board, list, enemy);
}

template <Colour C>
int Castling_square_attacked(const Board& board, int square) {
  return Attacker_of<C>(board, square);
}

namespace {

// What the quiet-move generator knows of its king before it starts.
enum class KingState { UNKNOWN, SAFE, ATTACKED };

// Whether C may castle to the queen side (QUEEN_SIDE) or the king side: the
// right is kept, the squares between king and rook are empty, and neither the
// king's square (`home_safe()`, asked only once the rest holds) nor the two
// squares it passes and lands on are attacked.
template <Colour C, bool QUEEN_SIDE, typename HomeSafe>
bool Castling_open(const Board& board, HomeSafe home_safe) {
  using S = Side<C>;
  constexpr int rank = 8 * S::back_rank;
  constexpr Bitboard gap = QUEEN_SIDE ? Bitboard{0x0E} << rank : Bitboard{0x60} << rank;  // b, c, d or f, g
  constexpr int passed = rank + (QUEEN_SIDE ? 2 : 5), other = rank + (QUEEN_SIDE ? 3 : 6);
  const bool right = QUEEN_SIDE ? S::castle_queen_side(board) : S::castle_king_side(board);
  return right && !(board.all_piece & gap) && home_safe() && !Either_attacked<C>(board, passed, other);
}

// The pawns of C that step: their next square is free and neither they nor
// it stand on the last two ranks (a step from the promotion rank is a
// promotion). `doublers` are those of them on their first rank that may go
// on to the second square too.
struct PawnSteps {
  Bitboard steppers, doublers;
};
template <Colour C>
PawnSteps Pawn_steps(Bitboard pawns, Bitboard empty) {
  constexpr Bitboard last_ranks = Bitboard{0xFFFF} << (C == White ? 48 : 0);
  constexpr Bitboard double_step_rank = Bitboard{0xFF} << (8 * Side<C>::double_step_rank);
  const Bitboard steppers = pawns & ~last_ranks & (C == White ? empty >> 8 : empty << 8);
  return {steppers, steppers & double_step_rank & (C == White ? empty >> 16 : empty << 16)};
}

// With ANSWERS (a side in check, K == ATTACKED), the moves of the pieces
// other than the king land on `answers` only.
template <Colour C, KingState K, bool ANSWERS = false>
void Quiet_moves(const Board& board, MoveList& list, Bitboard answers = ~Bitboard{0}) {
  using S = Side<C>;
  const auto& own = S::own_pieces(board);
  const Bitboard empty = ~board.all_piece;
  const Bitboard targets = ANSWERS ? empty & answers : empty;  // of the pieces other than the king
  ListWriter<> out{list, list.move_count};

  // 1. King steps, then castling on the queen side and on the king side.
  if (own[KING] && !out.full()) {
    const int from = Bit_scan_forward(own[KING]);
    const Move base = Make_move_word(0, MOVE_QUIET, from, 0, KING);
    for (Bitboard t = king_moves[from] & empty; t; t &= t - 1) out.add_unscored(With_to(base, Bit_scan_forward(t)));
    constexpr int rank = 8 * S::back_rank;
    // The king's own square is one of each side's three squares. Its answer
    // may be known already, and it is asked first; every test only reads the board.
    auto home_safe = [&] {
      return K == KingState::UNKNOWN ? Castling_square_attacked<C>(board, rank + 4) == 0 : K == KingState::SAFE;
    };
    if (Castling_open<C, true>(board, home_safe))
      out.add(Make_move_word(0, MOVE_CASTLE_QUEEN, from, rank + 2, KING), MOVE_CASTLE_QUEEN);
    if (Castling_open<C, false>(board, home_safe))
      out.add(Make_move_word(0, MOVE_CASTLE_KING, from, rank + 6, KING), MOVE_CASTLE_KING);
  }

  // 2-4. Queens, rooks, bishops along their rays.
  Slider_moves<QUEEN>(out, board, own[QUEEN], targets);
  Slider_moves<ROOK>(out, board, own[ROOK], targets);
  Slider_moves<BISHOP>(out, board, own[BISHOP], targets);

  // 5. Knights.
  for (Bitboard knights = own[KNIGHT]; knights && !out.full(); knights &= knights - 1) {
    const int from = Bit_scan_forward(knights);
    const Move base = Make_move_word(0, MOVE_QUIET, from, 0, KNIGHT);
    for (Bitboard t = knight_moves[from] & targets; t; t &= t - 1) out.add_unscored(With_to(base, Bit_scan_forward(t)));
  }

  // 6. Pawn steps, targets of one pawn in rising square order; a pawn about
  // to promote gets none here (its step is a promotion).
  const PawnSteps steps = Pawn_steps<C>(own[PAWN], empty);
  if constexpr (ANSWERS) {
    // The pawns whose single step, or double step, lands on `answers`.
    const Bitboard singles = steps.steppers & (C == White ? answers >> 8 : answers << 8);
    const Bitboard doubles = steps.doublers & (C == White ? answers >> 16 : answers << 16);
    for (Bitboard pawns = singles | doubles; pawns && !out.full(); pawns &= pawns - 1) {
      const int from = Bit_scan_forward(pawns);
      const Move single = Make_move_word(0, MOVE_QUIET, from, from + S::forward, PAWN);
      const Move twice = Make_move_word(0, MOVE_QUIET, from, from + 2 * S::forward, PAWN);
      const bool one = (singles >> from) & 1, two = (doubles >> from) & 1;
      if (C == White) {
        if (one) out.add_unscored(single);
        if (two) out.add_unscored(twice);
      } else {
        if (two) out.add_unscored(twice);
        if (one) out.add_unscored(single);
      }
    }
  } else {
    for (Bitboard pawns = steps.steppers; pawns && !out.full(); pawns &= pawns - 1) {
      const int from = Bit_scan_forward(pawns);
      const int single = from + S::forward, twice = from + 2 * S::forward;
      const bool can_double = (steps.doublers >> from) & 1;
      if (C == White) {
        out.add_unscored(Make_move_word(0, MOVE_QUIET, from, single, PAWN));
        if (can_double) out.add_unscored(Make_move_word(0, MOVE_QUIET, from, twice, PAWN));
      } else {
        if (can_double) out.add_unscored(Make_move_word(0, MOVE_QUIET, from, twice, PAWN));
        out.add_unscored(Make_move_word(0, MOVE_QUIET, from, single, PAWN));
      }
    }
  }

  list.move_count = out.count();
}

}  // namespace

template <Colour C>
void Generate_moves(const Board& board, MoveList& list) {
  Quiet_moves<C, KingState::UNKNOWN>(board, list);
}

template <Colour C>
void Generate_moves(const Board& board, MoveList& list, bool in_check) {
  if (in_check)
    Quiet_moves<C, KingState::ATTACKED>(board, list);
  else
    Quiet_moves<C, KingState::SAFE>(board, list);
}

template <Colour C>
void Generate_answers(const Board& board, MoveList& list, Bitboard answers) {
  Quiet_moves<C, KingState::ATTACKED, true>(board, list, answers);
}

template <Colour C>
bool Quiet_move_listed(const Board& board, Move m, bool in_check) {
  using S = Side<C>;
  const auto& own = S::own_pieces(board);
  const int type = Move_type(m), from = Move_from(m), to = Move_to(m), piece = Moving_piece(m);
  // Only words the generator could write: no captured piece, no stray bits.
  if (m != Make_move_word(0, type, from, to, piece)) return false;
  const Bitboard empty = ~board.all_piece;
  const Bitboard from_bit = coord_bit[from], to_bit = coord_bit[to];
  // Only the first king of the set gets moves.
  const bool the_king = piece == KING && own[KING] && from == Bit_scan_forward(own[KING]);
  if (type == MOVE_CASTLE_QUEEN || type == MOVE_CASTLE_KING) {
    if (!the_king || in_check) return false;
    constexpr int rank = 8 * S::back_rank;
    auto home_safe = [] { return true; };
    return type == MOVE_CASTLE_QUEEN ? to == rank + 2 && Castling_open<C, true>(board, home_safe)
                                     : to == rank + 6 && Castling_open<C, false>(board, home_safe);
  }
  if (type != MOVE_QUIET || !(to_bit & empty)) return false;
  switch (piece) {
    case PAWN: {
      const PawnSteps steps = Pawn_steps<C>(own[PAWN], empty);
      if (!(steps.steppers & from_bit)) return false;
      return to == from + S::forward || (to == from + 2 * S::forward && (steps.doublers & from_bit));
    }
    case KNIGHT:
      return (own[KNIGHT] & from_bit) && (knight_moves[from] & to_bit);
    case BISHOP:
      return (own[BISHOP] & from_bit) && (Attacks_of<BISHOP>(from, board.all_piece) & to_bit);
    case ROOK:
      return (own[ROOK] & from_bit) && (Attacks_of<ROOK>(from, board.all_piece) & to_bit);
    case QUEEN:
      return (own[QUEEN] & from_bit) && (Attacks_of<QUEEN>(from, board.all_piece) & to_bit);
    case KING:
      return the_king && (king_moves[from] & to_bit);
    default:
      return false;
  }
}

template <Colour C>
bool Capture_move_listed(const Board& board, Move m) {
  using S = Side<C>;
  const auto& own = S::own_pieces(board);
  const int from = Move_from(m), to = Move_to(m), piece = Moving_piece(m);
  const int victim = S::enemy_names(board)[to];
  // Only the word the generator writes for the enemy piece on `to`.
  if (!victim || piece < PAWN || piece > KING || m != Make_move_word(victim, MOVE_CAPTURE, from, to, piece))
    return false;
  const Bitboard from_bit = coord_bit[from], to_bit = coord_bit[to];
  if (!(own[piece] & from_bit)) return false;
  switch (piece) {
    case PAWN:
      // A pawn about to promote captures by promoting.
      return (from_bit & RANKS_2_TO_7) && Rank_of(from) != S::promotion_rank && (S::pawn_captures()[from] & to_bit);
    case KNIGHT:
      return knight_moves[from] & to_bit;
    case BISHOP:
      return Attacks_of<BISHOP>(from, board.all_piece) & to_bit;
    case ROOK:
      return Attacks_of<ROOK>(from, board.all_piece) & to_bit;
    case QUEEN:
      return Attacks_of<QUEEN>(from, board.all_piece) & to_bit;
    default:  // the king: only the first of the set gets moves
      return from == Bit_scan_forward(own[KING]) && (king_moves[from] & to_bit);
  }
}

template <Colour C>
bool Fits_in_list(const Board& board) {
  const auto& own = Side<C>::own_pieces(board);
  // The most moves each kind of piece can have: a pawn about to promote 12,
  // a knight 8, a bishop 13, a rook 14, a queen 27, the king 8 steps and 2 castlings.
  const int most = 12 * std::popcount(own[PAWN]) + 8 * std::popcount(own[KNIGHT]) + 13 * std::popcount(own[BISHOP]) +
                   14 * std::popcount(own[ROOK]) + 27 * std::popcount(own[QUEEN]) + 10;
  return most <= MAX_MOVES;
}

template <Colour C>
int King_attacked(const Board& board) {
  const Bitboard king = Side<C>::own_pieces(board)[KING];
  if (!king) return 0;  // a side without a king is never in check
  return Attacker_of<C>(board, Bit_scan_forward(king));
}

template <Colour C>
bool Gives_check(const Board& board, Move m) {
  constexpr Colour them = Side<C>::them;
  const int type = Move_type(m);
  // Castling, en passant and promotions move or remove a second piece: a full look.
  if (type != MOVE_QUIET && type != MOVE_CAPTURE) return King_attacked<them>(board) != 0;
  const Bitboard king = Side<them>::own_pieces(board)[KING];
  if (!king) return false;
  const int k = Bit_scan_forward(king);
  const auto& own = Side<C>::own_pieces(board);
  // The king was safe before m. The piece that moved may attack it from its
  // new square; and the square it left may open a line from the king to a
  // slider of C behind it. Nothing else changed: a capture leaves its square
  // occupied.
  const Bitboard to = coord_bit[Move_to(m)], from = coord_bit[Move_from(m)];
  switch (Moving_piece(m)) {
    case PAWN:
      if (pawn_checkers<them>[k] & to) return true;
      break;
    case KNIGHT:
      if (knight_moves[k] & to) return true;
      break;
    case BISHOP:
      if ((bishop_lines[k] & to) && (Bishop_attacks(k, board.all_piece) & to)) return true;
      break;
    case ROOK:
      if ((rook_lines[k] & to) && (Rook_attacks(k, board.all_piece) & to)) return true;
      break;
    case QUEEN:
      if (((bishop_lines[k] | rook_lines[k]) & to) && (Queen_attacks(k, board.all_piece) & to)) return true;
      break;
    default:
      break;
  }
  if ((rook_lines[k] & from) && (Rook_attacks(k, board.all_piece) & (own[ROOK] | own[QUEEN]))) return true;
  return (bishop_lines[k] & from) && (Bishop_attacks(k, board.all_piece) & (own[BISHOP] | own[QUEEN]));
}

template <Colour C>
KingGuard Guard_king(const Board& board, bool in_check) {
  using S = Side<C>;
  const Bitboard king = S::own_pieces(board)[KING];
  if (!king) return {0};  // nothing to expose
  const int k = Bit_scan_forward(king);
  const auto& enemy = Side<S::them>::own_pieces(board);
  const Bitboard straight = enemy[ROOK] | enemy[QUEEN];
  const Bitboard diagonal = enemy[BISHOP] | enemy[QUEEN];
  if (in_check) {
    const Bitboard checkers = (knight_moves[k] & enemy[KNIGHT]) | (pawn_checkers<C>[k] & enemy[PAWN]) |
                              (king_moves[k] & enemy[KING]) | (Rook_attacks(k, board.all_piece) & straight) |
                              (Bishop_attacks(k, board.all_piece) & diagonal);
    // No checker found would break the promise of `in_check`: then no move is passed over.
    if (!checkers) return {~Bitboard{0}};
    if (checkers & (checkers - 1)) return {~Bitboard{0}, 0};
    // A checker on a line from the king (a slider, or a pawn or king beside
    // it): the line's squares from the king's neighbour up to the checker.
    const int c = Bit_scan_forward(checkers);
    for (const Ray& ray : queen_rays)
      if ((*ray.table)[k] & checkers) return {~Bitboard{0}, (*ray.table)[k] ^ (*ray.table)[c]};
    return {~Bitboard{0}, checkers};  // a knight
  }
  Bitboard risky = king;
  if (rook_lines[k] & straight)
    for (const Ray& ray : rook_rays)
      if ((*ray.table)[k] & straight) risky |= (*ray.table)[k];
  if (bishop_lines[k] & diagonal)
    for (const Ray& ray : bishop_rays)
      if ((*ray.table)[k] & diagonal) risky |= (*ray.table)[k];
  // The pawns that may take en passant: those beside the pawn that double-stepped.
  if (board.taking_passage_yes) {
    const int target = board.taking_passage_x + 8 * board.taking_passage_y;
    if (target >= 0 && target < 64) risky |= Side<S::them>::pawn_captures()[target] & S::own_pieces(board)[PAWN];
  }
  return {risky};
}

template void Generate_captures<White>(const Board&, MoveList&, Bitboard);
template void Generate_captures<Black>(const Board&, MoveList&, Bitboard);
template void Generate_moves<White>(const Board&, MoveList&);
template void Generate_moves<Black>(const Board&, MoveList&);
template void Generate_moves<White>(const Board&, MoveList&, bool);
template void Generate_moves<Black>(const Board&, MoveList&, bool);
template void Generate_answers<White>(const Board&, MoveList&, Bitboard);
template void Generate_answers<Black>(const Board&, MoveList&, Bitboard);
template bool Quiet_move_listed<White>(const Board&, Move, bool);
template bool Quiet_move_listed<Black>(const Board&, Move, bool);
template bool Capture_move_listed<White>(const Board&, Move);
template bool Capture_move_listed<Black>(const Board&, Move);
template bool Fits_in_list<White>(const Board&);
template bool Fits_in_list<Black>(const Board&);
template int King_attacked<White>(const Board&);
template int King_attacked<Black>(const Board&);
template bool Gives_check<White>(const Board&, Move);
template bool Gives_check<Black>(const Board&, Move);
template KingGuard Guard_king<White>(const Board&, bool);
template KingGuard Guard_king<Black>(const Board&, bool);

void Generate_captures_white(const Board& board, MoveList& list) { Generate_captures<White>(board, list); }
void Generate_captures_black(const Board& board, MoveList& list) { Generate_captures<Black>(board, list); }
void Generate_moves_white(const Board& board, MoveList& list) { Generate_moves<White>(board, list); }
void Generate_moves_black(const Board& board, MoveList& list) { Generate_moves<Black>(board, list); }
int Castling_square_attacked_white(const Board& board, int square) {
  return Castling_square_attacked<White>(board, square);
}
int Castling_square_attacked_black(const Board& board, int square) {
  return Castling_square_attacked<Black>(board, square);
}
int King_attacked_white(const Board& board) { return King_attacked<White>(board); }
int King_attacked_black(const Board& board) { return King_attacked<Black>(board); }
