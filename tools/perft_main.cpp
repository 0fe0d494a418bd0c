// talvex-perft DEPTH [FEN]            counts per root move, then "nodes N"
// talvex-perft --suite FILE [--max-depth D]   checks an EPD suite of expected counts
// A bad depth, FEN or suite line is reported on standard error with exit status 2.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "board/move.h"
#include "cpu_path/cpu_path.h"
#include "eval/eval_tables.h"
#include "perft.h"
#include "protocol/platform.h"

namespace {

// The start position, counted when no FEN follows the depth.
constexpr char start_fen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A printf format: its %d takes MAX_PERFT_DEPTH, so it is always printed with that argument, and a
// literal percent sign in the text would have to be doubled.
constexpr char usage[] =
    "usage: talvex-perft DEPTH [FEN]                  counts of the move paths DEPTH plies deep (1 to %d)\n"
    "                                                 from the start position or FEN, per root move\n"
    "       talvex-perft --suite FILE [--max-depth D]  checks the lines 'FEN ;D1 count ;D2 count ...' of FILE\n"
    "       talvex-perft --version\n";

// Prints the problem, then the usage text, both on standard error, and returns the bad-input
// status 2 that main passes straight back.
int Usage_error(const std::string& problem) {
  std::fprintf(stderr, "talvex-perft: %s\n", problem.c_str());
  std::fprintf(stderr, usage, MAX_PERFT_DEPTH);
  return 2;
}

// The depth argument: digits only, 1 to MAX_PERFT_DEPTH; 0 when it is anything else.
int Parse_depth(const std::string& text) {
  // Text longer than two characters is refused before stoi, so stoi never meets a number too large
  // for int. "0" and "00" pass this test and parse to 0, which callers read as an error. For
  // example, "7" gives 7, "21" gives 0, and "-3" gives 0 because '-' is not a digit.
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int depth = std::stoi(text);
  return depth <= MAX_PERFT_DEPTH ? depth : 0;
}

std::string Bad_depth(const std::string& text) {
  return "the depth is a number from 1 to " + std::to_string(MAX_PERFT_DEPTH) + ", not '" + text + "'";
}

// Mnps is nodes / seconds / 1e6, so 4865609 nodes in 0.5 s prints 9.73. A zero elapsed time prints
// 0 rather than dividing by zero.
void Report_time(double seconds, std::uint64_t nodes) {
  std::fprintf(stderr, "time %.3f s, %.2f Mnps\n", seconds,
               seconds > 0 ? static_cast<double>(nodes) / seconds / 1e6 : 0.0);
}

// The whole file is read and checked before any count is run, so that a
// mistyped line is reported at once rather than after the long counts.
int Run_suite(const char* path, int max_depth) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "talvex-perft: cannot read %s\n", path);
    return 2;
  }
  std::vector<SuiteCase> cases;
  // Line numbers start at 1, so the error messages point at the line as an editor shows it.
  int malformed = 0, line_number = 0;
  std::string line, error;
  while (std::getline(file, line)) {
    ++line_number;
    // A fresh case for each line, so the expected counts of one line never pile up onto the next.
    SuiteCase test;
    const SuiteLine kind = Parse_suite_line(line, test, error);
    if (kind == SuiteLine::Case) cases.push_back(test);
    if (kind == SuiteLine::Malformed) {
      std::fprintf(stderr, "talvex-perft: %s:%d: %s\n", path, line_number, error.c_str());
      ++malformed;
    }
  }
  if (malformed) {
    std::fprintf(stderr, "talvex-perft: %d malformed line%s in %s; nothing was counted\n", malformed,
                 malformed == 1 ? "" : "s", path);
    return 2;
  }
  if (cases.empty()) {
    std::fprintf(stderr, "talvex-perft: %s holds no line 'FEN ;D1 count ...'\n", path);
    return 2;
  }
  // Printed only after the whole file has parsed and holds at least one case.
  std::printf("processor path %s\n", Compiled_path_description());

  int passed = 0, failed = 0, skipped = 0;
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t total = 0;
  for (const SuiteCase& test : cases) {
    bool ok = true, counted = false;
    // Depths run in file order. A case stops at its first wrong count, so none of its later depths
    // are counted.
    for (const auto& [depth, expected] : test.expected) {
      if (depth > max_depth) continue;
      counted = true;
      // Each depth gets its own board, set again from the FEN, so every count starts from the
      // case's position.
      Board board;
      Set_fen(board, test.fen);
      const std::uint64_t found = Perft(board, depth);
      // The total includes the count that failed, so the speed report covers all the work that was
      // done.
      total += found;
      if (found != expected) {
        std::printf("FAIL %s depth %d expected %llu found %llu\n", test.fen.c_str(), depth,
                    static_cast<unsigned long long>(expected), static_cast<unsigned long long>(found));
        ok = false;
        break;
      }
    }
    // A case with no depth up to max_depth is skipped rather than passed; with --max-depth 3, a
    // line holding only D5 and D6 is skipped.
    if (!counted)
      ++skipped;
    else
      ok ? ++passed : ++failed;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d passed, %d failed", passed, failed);
  if (skipped) std::printf(", %d skipped (no depth up to %d)", skipped, max_depth);
  std::printf("\n");
  // Standard output is flushed before the timing goes to standard error, so when both reach one
  // terminal the result line comes first.
  std::fflush(stdout);
  Report_time(seconds, total);
  // Status 1 marks a wrong count, kept apart from status 2 for bad input.
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Platform_prepare_output();  // lines end in a line feed alone on Windows too
  Init_eval_tables();
  if (argc < 2) return Usage_error("no depth given");
  const std::string first = argv[1];
  if (first == "--version") {
    std::printf("talvex-perft %s\n", TALVEX_VERSION);
    return 0;
  }
  if (first == "--help" || first == "-h") {
    std::printf(usage, MAX_PERFT_DEPTH);
    return 0;
  }
  if (first == "--suite") {
    if (argc < 3) return Usage_error("--suite needs a file");
    int max_depth = MAX_PERFT_DEPTH;
    // --max-depth is accepted only as the third argument and must be followed by exactly one
    // depth.
    if (argc > 3) {
      if (std::string(argv[3]) != "--max-depth") return Usage_error(std::string("unknown option '") + argv[3] + "'");
      if (argc < 5) return Usage_error("--max-depth needs a depth");
      if (argc > 5) return Usage_error(std::string("unexpected '") + argv[5] + "'");
      max_depth = Parse_depth(argv[4]);
      if (max_depth == 0) return Usage_error(Bad_depth(argv[4]));
    }
    return Run_suite(argv[2], max_depth);
  }
  // A '-' followed by a digit falls through, so "-3" is rejected as a bad depth instead of as an
  // unknown option.
  if (first.size() > 1 && first[0] == '-' && (first[1] < '0' || first[1] > '9'))
    return Usage_error("unknown option '" + first + "'");
  const int depth = Parse_depth(first);
  if (depth == 0) return Usage_error(Bad_depth(first));
  std::string fen = start_fen;
  // Arguments are joined with single spaces, so an unquoted FEN that the shell split into six
  // words becomes one record again.
  if (argc >= 3) {
    fen.clear();
    for (int i = 2; i < argc; ++i) {
      if (i > 2) fen += ' ';
      fen += argv[i];
    }
  }
  // Checked before Set_fen, because the engine's reader would quietly count any text.
  if (const std::string problem = Fen_problem(fen); !problem.empty()) {
    std::fprintf(stderr, "talvex-perft: bad FEN '%s': %s\n", fen.c_str(), problem.c_str());
    return 2;
  }
  std::printf("processor path %s\n", Compiled_path_description());
  Board board;
  Set_fen(board, fen);
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t total = 0;
  // Root moves print in generation order, and their sum is the plain perft count at this depth.
  for (const RootCount& root : Perft_divide(board, depth)) {
    char text[8];
    Move_to_text(root.move, text);
    std::printf("%s: %llu\n", text, static_cast<unsigned long long>(root.nodes));
    total += root.nodes;
  }
  // Only the counting is timed; parsing and setting the FEN fall before the start mark.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("nodes %llu\n", static_cast<unsigned long long>(total));
  std::fflush(stdout);
  Report_time(seconds, total);
  return 0;
}
