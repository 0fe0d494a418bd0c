// talvex-bench [--verbose] [DEPTH]: the engine's own search ("go depth DEPTH")
// over a fixed set of positions, each with an empty table. It prints a line per
// position (its best move, score, nodes and time) and then the summary line
//   bench: positions P depth D nodes N qnodes Q ms T nps X
// N is the sum of the node counts of every iteration line, Q the quiescence
// nodes, and X = (N + Q) per second. N at the default depth is the search's
// signature: any change in it is a change of search behaviour.
// --verbose prints the engine's own output of the searches instead of the
// lines per position; --positions lists the positions as "position" commands.
//
// The engine writes its protocol output through Write_text and Write_int
// (protocol/output.h). The bench defines those itself, and so links them
// instead of the engine's: it keeps what the engine writes and, unless
// verbose, shows only what it did not expect (any line that is not part of
// the engine's usual answers). The board's self-test writes to standard
// output directly, so its reports always show.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "board/board.h"
#include "cpu_path/cpu_path.h"
#include "protocol/output.h"
#include "protocol/platform.h"
#include "protocol/poll.h"
#include "protocol/uci.h"
#include "search/deepening.h"
#include "search/search.h"

namespace {

constexpr int DEFAULT_DEPTH = 8;
constexpr int MAX_DEPTH = 50;  // the search's deepest iteration

// Openings, middlegames with tactics, endgames, promotions, checks, mates and repetitions.
constexpr const char* positions[] = {
    "position startpos",
    "position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 f8c5",
    "position startpos moves e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6",
    "position startpos moves d2d4 g8f6 c2c4 e7e6 b1c3 f8b4 e2e3 e8g8",
    // A game that has already been through its position twice.
    "position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8",
    "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "position fen r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "position fen rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "position fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "position fen r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
    // Black in check.
    "position fen rnbqkbnr/ppp2ppp/8/1B1pp3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq - 1 3",
    // White mates at once.
    "position fen r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
    "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "position fen 8/8/8/4k3/8/8/4P3/4K3 w - - 0 1",
    "position fen 1K1k4/1P6/8/8/8/8/r7/2R5 w - - 0 1",
    "position fen 8/P7/8/8/8/8/p7/K6k w - - 0 1",
    "position fen 8/8/8/3k4/8/8/8/3QK3 b - - 0 1",
    "position fen 6k1/5ppp/8/8/8/1q6/5PPP/2R3K1 b - - 0 1",
};

// Output of the engine's protocol layer: passed on when verbose, kept otherwise.
bool verbose = false;
std::string kept;

// The engine's usual answers to the bench's commands.
bool Expected_line(std::string_view line) {
  for (const std::string_view start : {"id ", "option ", "uciok", "readyok", "info ", "bestmove "})
    if (line.substr(0, start.size()) == start) return true;
  return line.empty();
}

void Send(const char* line) {
  std::strncpy(command_line, line, MAX_LINE_LENGTH);
  command_line[MAX_LINE_LENGTH] = '\0';
  kept.clear();
  Dispatch(bitboard);
  // Whatever is not a usual answer shows even when quiet.
  for (std::size_t at = 0; at < kept.size();) {
    std::size_t end = kept.find('\n', at);
    if (end == std::string::npos) end = kept.size();
    const std::string_view text(kept.data() + at, end - at);
    if (!Expected_line(text)) std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
    at = end + 1;
  }
}

// The value after the last " score " of the kept output ("cp 25", "mate 3").
std::string Last_score() {
  const std::size_t at = kept.rfind(" score ");
  if (at == std::string::npos) return "-";
  const std::size_t from = at + 7;
  const std::size_t kind_end = kept.find(' ', from);
  const std::size_t value_end = kind_end == std::string::npos ? kind_end : kept.find_first_of(" \n", kind_end + 1);
  return kept.substr(from, value_end == std::string::npos ? std::string::npos : value_end - from);
}

std::string Best_move() {
  const std::size_t at = kept.rfind("bestmove ");
  if (at == std::string::npos) return "-";
  return kept.substr(at + 9, kept.find('\n', at) - at - 9);
}

int Usage_error(const std::string& problem) {
  std::fprintf(stderr, "talvex-bench: %s\n", problem.c_str());
  std::fprintf(stderr,
               "usage: talvex-bench [--verbose] [DEPTH]   \"go depth DEPTH\" on each position (1 to %d, default %d);\n"
               "                                          --verbose shows the engine's own output\n"
               "       talvex-bench --positions           the positions, as \"position\" commands\n"
               "       talvex-bench --version\n",
               MAX_DEPTH, DEFAULT_DEPTH);
  return 2;
}

}  // namespace

// As the engine's: unbuffered, and lines end in a line feed alone on Windows too.
void Output_init() {
  Platform_prepare_output();
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

void Write_text(const char* text) {
  if (verbose)
    std::fputs(text, stdout);
  else
    kept += text;
}

void Write_int(std::int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  Write_text(text);
}

int main(int argc, char** argv) {
  Output_init();
  int depth = DEFAULT_DEPTH;
  bool depth_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--positions") {
      // For running other engines on them.
      for (const char* position : positions) std::printf("%s\n", position);
      return 0;
    }
    if (word == "--version") {
      std::printf("talvex-bench %s\n", TALVEX_VERSION);
      return 0;
    }
    if (word == "--verbose" || word == "-v") {
      verbose = true;
      continue;
    }
    if (word.empty() || word.size() > 2 || word.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(word) < 1 || std::stoi(word) > MAX_DEPTH) {
      if (word.size() > 1 && word[0] == '-' && (word[1] < '0' || word[1] > '9'))
        return Usage_error("unknown option '" + word + "'");
      return Usage_error("the depth is a number from 1 to " + std::to_string(MAX_DEPTH) + ", not '" + word + "'");
    }
    if (depth_given) return Usage_error("one depth only, not '" + word + "' as well");
    depth = std::stoi(word);
    depth_given = true;
  }
  main_search.control.reads_input = false;
  Send("uci");
  Send("isready");
  char go[32];
  std::snprintf(go, sizeof go, "go depth %d", depth);
  if (!verbose) {
    std::printf("talvex-bench %s: \"%s\" on %zu positions, each with an empty table\n", TALVEX_VERSION, go,
                std::size(positions));
    std::printf("processor path %s\n", Compiled_path_description());
  }

  const auto start = std::chrono::steady_clock::now();
  int number = 0;
  for (const char* position : positions) {
    const auto position_start = std::chrono::steady_clock::now();
    const unsigned long long nodes_before = main_search.totals.iteration_nodes;
    Send("ucinewgame");
    Send(position);
    Send(go);
    if (!verbose) {
      const auto position_ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - position_start)
              .count();
      std::printf("%2d/%zu  bestmove %-5s  score %-8s  nodes %9llu  %6lld ms\n", ++number, std::size(positions),
                  Best_move().c_str(), Last_score().c_str(), main_search.totals.iteration_nodes - nodes_before,
                  static_cast<long long>(position_ms));
    }
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  const unsigned long long nodes = main_search.totals.iteration_nodes;
  const unsigned long long qnodes = main_search.totals.quiesce_nodes;
  const unsigned long long nps = ms > 0 ? (nodes + qnodes) * 1000ULL / static_cast<unsigned long long>(ms) : 0;
  std::printf("bench: positions %zu depth %d nodes %llu qnodes %llu ms %lld nps %llu\n", std::size(positions), depth,
              nodes, qnodes, static_cast<long long>(ms), nps);
  return 0;
}
