// talvex-perft and talvex-bench as a user runs them: what they print, and the
// exit status a script sees (0 done, 1 a perft count differs, 2 bad input).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/engine_process.h"

namespace {

// The full record with both counters. The tests pass it as a single argument, and the suite files
// add their ' ;D' entries after it.
const std::string kKiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// Each helper runs the tool at the path the build defines, with the given arguments. The tests
// read exit_code, out and err from the returned EngineRun.
EngineRun Perft(const std::vector<std::string>& arguments) { return Run_program(TALVEX_PERFT_PATH, arguments, ""); }
EngineRun Bench(const std::vector<std::string>& arguments) { return Run_program(TALVEX_BENCH_PATH, arguments, ""); }

// Both streams together, added to failure messages so that a wrong status shows what the tool
// printed.
std::string Shown(const EngineRun& run) { return "stdout:\n" + run.out + "stderr:\n" + run.err; }

// The processor path a tool's output names on its line "processor path NAME (...)",
// or "" when there is no such line.
std::string Path_named(const std::string& out) {
  std::smatch m;
  // Compiled once, since it is static. The match must start at the beginning of the text or just
  // after a newline, name one of the three paths, and end with a parenthesised detail and a
  // newline. For example, "processor path popcnt (x)\n" gives "popcnt", while any other name gives
  // "".
  static const std::regex line("(^|\n)processor path (generic|popcnt|pext) \\([^\n]*\\)\n");
  return std::regex_search(out, m, line) ? m[2].str() : "";
}

// A perft suite's output after its first line, which names the processor path.
std::string After_path_line(const std::string& out) {
  const std::size_t end = out.find('\n');
  // If the first line is missing its newline or is not a path line, the whole output comes back
  // behind a marker. The equality checks then fail and show everything the tool printed.
  if (end == std::string::npos || Path_named(out.substr(0, end + 1)).empty()) return "no path line first:\n" + out;
  return out.substr(end + 1);
}

// A suite file in the temporary directory, removed with the object.
class SuiteFile {
 public:
  // The file is written in binary mode, so a suite's "\r\n" ending reaches the tool exactly as
  // written.
  SuiteFile(const std::string& name, const std::string& text)
      : path_((std::filesystem::temp_directory_path() / ("talvex-tools-test-" + name)).string()) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before path() is handed to a tool.
    std::ofstream(path_, std::ios::binary) << text;
  }
  // Removes the file when the object leaves scope, even when an ASSERT ends the test early.
  ~SuiteFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct BadInput {
  std::vector<std::string> arguments;
  const char* message;  // a part of what standard error says
};

// Every case must exit with status 2, print nothing on standard output and name the problem on
// standard error. The cases using "x.epd", which does not exist, still expect the option error, so
// options are checked before the file is read.
TEST(PerftTool, BadInputIsNamedAndEndsWithStatus2) {
  const BadInput cases[] = {
      {{}, "no depth given"},
      {{"0"}, "the depth is a number from 1 to 20, not '0'"},
      {{"abc"}, "not 'abc'"},
      {{"3x"}, "not '3x'"},
      {{"21"}, "not '21'"},
      {{"-2"}, "not '-2'"},
      {{"--depth", "3"}, "unknown option '--depth'"},
      {{"3", "not a fen"}, "bad FEN 'not a fen': a FEN has 4 to 6 fields"},
      // The FEN may come as one argument or as several.
      {{"3", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN", "w", "KQkq", "-"}, "rank 1 has 7 squares"},
      {{"3", "8/8/8/8/8/8/8/K6k w KQ -"}, "castling right K needs"},
      {{"3", "7k/8/8/8/8/8/8/K6Q w - -"}, "is in check"},
      {{"--suite"}, "--suite needs a file"},
      {{"--suite", "no-such-file.epd"}, "cannot read no-such-file.epd"},
      {{"--suite", "x.epd", "--max-depth"}, "--max-depth needs a depth"},
      {{"--suite", "x.epd", "--max-depth", "0"}, "not '0'"},
      {{"--suite", "x.epd", "--deep"}, "unknown option '--deep'"},
  };
  for (const BadInput& c : cases) {
    const EngineRun run = Perft(c.arguments);
    std::string shown;
    // Quotes each argument, so an empty argument list and arguments containing spaces can be told
    // apart in the failure message.
    for (const std::string& argument : c.arguments) shown += " '" + argument + "'";
    EXPECT_EQ(run.exit_code, 2) << shown << "\n" << Shown(run);
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << "\n" << Shown(run);
  }
}

TEST(PerftTool, CountsAGoodFenGivenWholeOrInWords) {
  const EngineRun whole = Perft({"2", kKiwipete});
  ASSERT_EQ(whole.exit_code, 0) << Shown(whole);
  // Matching "\nnodes N\n" requires the total on a line of its own, not as part of a per-move
  // line.
  EXPECT_NE(whole.out.find("\nnodes 2039\n"), std::string::npos) << whole.out;
  // The record split into words, as an unquoted shell command passes it; the tool has to join the
  // words back into one FEN.
  const EngineRun words = Perft({"3", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "w", "KQkq", "-"});
  ASSERT_EQ(words.exit_code, 0) << Shown(words);
  EXPECT_NE(words.out.find("\nnodes 8902\n"), std::string::npos) << words.out;
}

// The status is 0 when every counted depth matches, 1 when any count differs, and 2 when a line is
// malformed or the file holds no case.
TEST(PerftTool, SuiteStatusTellsPassFailAndMalformed) {
  // A comment line, a blank line and a CRLF ending are mixed in; only the two record lines count
  // as cases.
  const SuiteFile good("good.epd",
                       "# the start position and Kiwipete\n"
                       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ;D1 20 ;D2 400 ;D3 8902\n"
                       "\n" +
                           kKiwipete + " ;D1 48 ;D2 2039\r\n");
  const EngineRun passed = Perft({"--suite", good.path()});
  EXPECT_EQ(passed.exit_code, 0) << Shown(passed);
  EXPECT_EQ(After_path_line(passed.out), "2 passed, 0 failed\n");

  // Only the depths up to the limit are counted; a line with none is skipped, not passed.
  const SuiteFile deep("deep.epd", kKiwipete + " ;D1 48 ;D2 999\n8/8/8/8/8/8/8/K6k w - - ;D3 1\n");
  // With --max-depth 1, the first line counts only D1, so its wrong D2 is never checked and the
  // line passes. The second line has only D3, so it is skipped.
  const EngineRun limited = Perft({"--suite", deep.path(), "--max-depth", "1"});
  EXPECT_EQ(limited.exit_code, 0) << Shown(limited);
  EXPECT_EQ(After_path_line(limited.out), "1 passed, 0 failed, 1 skipped (no depth up to 1)\n");

  const SuiteFile wrong("wrong.epd", kKiwipete + " ;D1 48 ;D2 2040\n");
  const EngineRun failed = Perft({"--suite", wrong.path()});
  EXPECT_EQ(failed.exit_code, 1) << Shown(failed);
  // The failure line gives the record as written, the depth, then the expected and found counts,
  // followed by the summary line.
  EXPECT_EQ(After_path_line(failed.out),
            "FAIL " + kKiwipete + " depth 2 expected 2040 found 2039\n0 passed, 1 failed\n");

  // Every malformed line is named by its number, and nothing is counted.
  const SuiteFile malformed("malformed.epd", kKiwipete +
                                                 " ;D1 48\n"
                                                 "8/8/8/8/8/8/8/K6k w - - ;D1 three\n"
                                                 "8/8/8/8/8/8/8/K6k w - -\n"
                                                 "not a fen ;D1 3\n");
  const EngineRun rejected = Perft({"--suite", malformed.path()});
  EXPECT_EQ(rejected.exit_code, 2) << Shown(rejected);
  EXPECT_EQ(rejected.out, "");
  for (const char* message :
       {":2: 'D1 three' is not an entry", ":3: no expected count", ":4: a FEN has 4 to 6 fields", "3 malformed lines"})
    EXPECT_NE(rejected.err.find(message), std::string::npos) << message << "\n" << rejected.err;

  // A file with only a comment and a blank line has no case, and that is bad input rather than a
  // pass.
  const SuiteFile empty("empty.epd", "# nothing but a comment\n\n");
  const EngineRun nothing = Perft({"--suite", empty.path()});
  EXPECT_EQ(nothing.exit_code, 2) << Shown(nothing);
  EXPECT_NE(nothing.err.find("holds no line"), std::string::npos) << nothing.err;
}

// Bench takes exactly one depth from 1 to 50. The messages use arguments[0], which every case here
// has.
TEST(BenchTool, BadDepthIsNamedAndEndsWithStatus2) {
  const BadInput cases[] = {
      {{"0"}, "the depth is a number from 1 to 50, not '0'"},
      {{"abc"}, "not 'abc'"},
      {{"51"}, "not '51'"},
      {{"8x"}, "not '8x'"},
      {{"4", "5"}, "one depth only"},
      {{"--quiet"}, "unknown option '--quiet'"},
  };
  for (const BadInput& c : cases) {
    const EngineRun run = Bench(c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.arguments[0] << "\n" << Shown(run);
    EXPECT_EQ(run.out, "") << c.arguments[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments[0] << "\n" << Shown(run);
  }
}

// The fields stay 0 when no summary line is found, so comparisons against a real run then fail.
struct BenchSummary {
  unsigned long long positions = 0, depth = 0, nodes = 0, qnodes = 0;
};

// The summary on the last line, whose form scripts read.
BenchSummary Summary_of(const std::string& out) {
  std::smatch m;
  BenchSummary summary;
  // The '$' after the final newline anchors the summary as the last line. ms and nps change
  // between runs, so they are matched but not kept.
  if (std::regex_search(
          out, m, std::regex("\nbench: positions (\\d+) depth (\\d+) nodes (\\d+) qnodes (\\d+) ms \\d+ nps \\d+\n$")))
    summary = {std::stoull(m[1]), std::stoull(m[2]), std::stoull(m[3]), std::stoull(m[4])};
  return summary;
}

// Quiet by default: a line per position whose node counts add up to the
// summary's; --verbose gives the engine's own output of the same searches.
TEST(BenchTool, QuietByDefaultAndTheSameSearchesVerbose) {
  const EngineRun quiet = Bench({"4"});
  ASSERT_EQ(quiet.exit_code, 0) << Shown(quiet);
  const BenchSummary quiet_summary = Summary_of(quiet.out);
  EXPECT_EQ(quiet_summary.positions, 18u) << quiet.out;
  EXPECT_EQ(quiet_summary.depth, 4u);
  std::vector<std::string> lines;
  // Splits on newlines. Since the output ends in '\n', no empty piece follows the last line. One
  // header, one path line, 18 position lines and the summary give 21 lines.
  for (std::size_t at = 0, end; at < quiet.out.size(); at = end + 1) {
    end = quiet.out.find('\n', at);
    lines.push_back(quiet.out.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 21u) << quiet.out;
  // rfind starting at position 0 checks that the first line begins with this text.
  EXPECT_EQ(lines[0].rfind("talvex-bench " TALVEX_VERSION ": \"go depth 4\" on 18 positions", 0), 0u) << lines[0];
  EXPECT_NE(Path_named(lines[1] + "\n"), "") << lines[1];
  unsigned long long sum = 0;
  const std::regex position_line(
      R"(\s*(\d+)/18  bestmove (\S+)\s+score (cp -?\d+|mate -?\d+)\s+nodes\s+(\d+)\s+\d+ ms)");
  // Position lines are lines[2] to lines[19]. Each must carry its own index out of 18, and
  // together their node counts must equal the summary's nodes.
  for (int i = 1; i <= 18; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i + 1], m, position_line)) << lines[i + 1];
    EXPECT_EQ(std::stoi(m[1]), i);
    sum += std::stoull(m[4]);
  }
  EXPECT_EQ(sum, quiet_summary.nodes);
  // lines[13] is position 12 of 18, expected to be found as a mate in one at depth 4.
  EXPECT_NE(lines[13].find("bestmove h5f7   score mate 1 "), std::string::npos) << "the mate in one: " << lines[13];

  const EngineRun verbose = Bench({"--verbose", "4"});
  ASSERT_EQ(verbose.exit_code, 0) << Shown(verbose);
  const BenchSummary verbose_summary = Summary_of(verbose.out);
  // --verbose runs the same searches, so nodes and qnodes must match the quiet run exactly. Its
  // output starts with the engine's "id name" reply and has one bestmove per position.
  EXPECT_EQ(verbose_summary.nodes, quiet_summary.nodes);
  EXPECT_EQ(verbose_summary.qnodes, quiet_summary.qnodes);
  EXPECT_EQ(verbose.out.rfind("id name ", 0), 0u);
  std::size_t bestmoves = 0;
  for (std::size_t at = verbose.out.find("\nbestmove "); at != std::string::npos;
       at = verbose.out.find("\nbestmove ", at + 1))
    ++bestmoves;
  EXPECT_EQ(bestmoves, 18u);
  EXPECT_NE(verbose.out.find("\ninfo currmove "), std::string::npos);
}

// Both tools name the processor path they took. A dispatched build takes the
// fastest path the processor runs, or a slower one named by TALVEX_CPU_PATH
// (never a faster one); every path counts the same nodes.
TEST(Tools, NameTheirProcessorPathAndEveryPathCountsTheSame) {
  // Sets the variable in this process's environment, which tools started afterwards inherit:
  // _putenv_s on Windows, setenv elsewhere.
  const auto set_path = [](const char* name) {
#ifdef _WIN32
    _putenv_s("TALVEX_CPU_PATH", name);
#else
    setenv("TALVEX_CPU_PATH", name, 1);
#endif
  };
  // An empty value leaves the choice to the tool, which gives the best path this machine runs.
  set_path("");
  const EngineRun bench = Bench({"5"});
  const EngineRun perft = Perft({"3", kKiwipete});
  ASSERT_EQ(bench.exit_code, 0) << Shown(bench);
  ASSERT_EQ(perft.exit_code, 0) << Shown(perft);
  const std::string best = Path_named(bench.out);
  ASSERT_NE(best, "") << bench.out;
  EXPECT_EQ(Path_named(perft.out), best) << perft.out;
  ASSERT_NE(perft.out.find("\nnodes 97862\n"), std::string::npos) << perft.out;
  const std::vector<std::string> paths = {"generic", "popcnt", "pext"};
  // The position in `paths`, so generic ranks below popcnt and popcnt below pext.
  const auto rank = [&](const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) - paths.begin();
  };
  for (const std::string& path : paths) {
    set_path(path.c_str());
    const EngineRun run = Bench({"5"});
    ASSERT_EQ(run.exit_code, 0) << path << "\n" << Shown(run);
    const std::string taken = Path_named(run.out);
#if TALVEX_TEST_DISPATCHED
    // A request for a path no faster than the best is honoured; any other request falls back to
    // the best. For example, with popcnt as the best, asking for pext gives popcnt and asking for
    // generic gives generic.
    EXPECT_EQ(taken, rank(path) <= rank(best) ? path : best) << "asked for " << path;
#else
    EXPECT_EQ(taken, best) << "a build for one processor has one path";
#endif
    // The bench node and qnode totals, and the depth-3 perft total, must not depend on which path
    // was taken.
    EXPECT_EQ(Summary_of(run.out).nodes, Summary_of(bench.out).nodes) << taken;
    EXPECT_EQ(Summary_of(run.out).qnodes, Summary_of(bench.out).qnodes) << taken;
    const EngineRun counted = Perft({"3", kKiwipete});
    EXPECT_EQ(Path_named(counted.out), taken);
    EXPECT_NE(counted.out.find("\nnodes 97862\n"), std::string::npos) << taken << "\n" << counted.out;
  }
  // Cleared again, so tools started later in the same process choose their own path.
  set_path("");
}

// --version prints only the tool's name and the build's version on standard output.
TEST(Tools, VersionIsTheProjectVersion) {
  EXPECT_EQ(Perft({"--version"}).out, "talvex-perft " TALVEX_VERSION "\n");
  EXPECT_EQ(Bench({"--version"}).out, "talvex-bench " TALVEX_VERSION "\n");
}

}  // namespace
