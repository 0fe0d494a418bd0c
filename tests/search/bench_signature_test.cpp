// The bench's node count is the search's signature: it changes only when the
// search's behaviour changes, and then this figure is updated on purpose.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/engine_process.h"

namespace {

constexpr unsigned long long kSignature = 5102582;
constexpr unsigned long long kQuiescenceNodes = 6543041;

TEST(Bench, NodeSignatureAtTheDefaultDepth) {
  const EngineRun run = Run_program(TALVEX_BENCH_PATH, "", 600000);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      run.out, m, std::regex("\nbench: positions (\\d+) depth (\\d+) nodes (\\d+) qnodes (\\d+) ms \\d+ nps \\d+\n$")))
      << run.out.substr(run.out.size() > 500 ? run.out.size() - 500 : 0);
  EXPECT_EQ(m[1], "18");
  EXPECT_EQ(m[2], "8");
  EXPECT_EQ(std::stoull(m[3]), kSignature);
  EXPECT_EQ(std::stoull(m[4]), kQuiescenceNodes);
  EXPECT_EQ(run.out.find("ERROR"), std::string::npos);
  EXPECT_EQ(run.out.find("white test_"), std::string::npos);
}

// Node counts of searches the bench does not hold, each found (by
// tools/search_diff.py) where a change that kept the bench's figures searched
// differently. In both, below a null move the repetition test of the node
// after the pass reads the path entry of that ply as the last move made at
// that ply left it, so every move made must leave its key there, those
// searched at the horizon too.
TEST(Bench, NodeCountsOfOtherSearches) {
  struct Case {
    const char* fen;
    const char* go;
    unsigned long long nodes;  // of the last iteration
  };
  const Case cases[] = {
      {"rnb2k1r/pp1P1ppp/2p5/q2Q4/2B4b/8/PPP1NKPP/RNB4R w - - 1 10", "go depth 8", 203735},  // in check
      {"8/1R6/7k/7p/5pPp/5P2/4K3/8 w - - 0 19", "go depth 8", 9129},
  };
  for (const Case& c : cases) {
    EngineSession engine;
    ASSERT_TRUE(engine.started());
    engine.Send(std::string("uci\nisready\nucinewgame\nposition fen ") + c.fen + "\n" + c.go + "\n");
    ASSERT_TRUE(engine.Read_until("bestmove", 0, 120000)) << c.fen;
    std::smatch m;
    const std::regex last(" nodes (\\d+) pv [^\n]*\nbestmove ");
    ASSERT_TRUE(std::regex_search(engine.out, m, last))
        << engine.out.substr(engine.out.size() > 500 ? engine.out.size() - 500 : 0);
    EXPECT_EQ(std::stoull(m[1]), c.nodes) << c.fen;
    engine.Send("quit\n");
    engine.Wait_exit();
  }
}

}  // namespace
