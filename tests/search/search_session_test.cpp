// Searches through the built engine: what "go" writes, how the search ends,
// and what it does with commands that arrive while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/engine_process.h"

namespace {

const std::string kSetup = "uci\nisready\n";
const std::string kReady = "readyok \n\n";

// Output after the set-up replies.
std::string After_setup(const std::string& out) {
  const std::size_t at = out.find(kReady);
  return at == std::string::npos ? out : out.substr(at + kReady.size());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The iteration lines ("info  nps ..."), in order.
std::vector<std::string> Iteration_lines(const std::string& out) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(out))
    if (line.rfind("info  nps ", 0) == 0) found.push_back(line);
  return found;
}

// The iteration line with its rate replaced by N, which depends on the clock.
std::string Without_rate(const std::string& line) {
  return std::regex_replace(line, std::regex("^info  nps \\d+ "), "info  nps N ");
}

std::string Search_output(const std::string& position, const std::string& go) {
  const EngineRun run = Run_engine(kSetup + position + "\n" + go + "\n");
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0);
  return After_setup(run.out);
}

TEST(GoDepth, OneIterationFromTheStartThenItsMove) {
  const std::string out = Search_output("position startpos", "go depth 1");
  const std::vector<std::string> lines = Lines(out);
  // Every root move announced in turn, each followed by its report or an empty line.
  const std::regex currmove("info currmove [a-h][1-8][a-h][1-8] currmovenumber (\\d+) depth 1");
  const std::regex report("info  depth 1 seldepth 1 score cp -?\\d+ nodes \\d+ pv [a-h][1-8][a-h][1-8]   ?");
  int announced = 0;
  std::size_t i = 0;
  for (; i + 1 < lines.size() && std::regex_match(lines[i], currmove); i += 2) {
    ++announced;
    EXPECT_NE(lines[i].find(" currmovenumber " + std::to_string(announced) + " "), std::string::npos) << lines[i];
    EXPECT_TRUE(lines[i + 1].empty() || std::regex_match(lines[i + 1], report)) << lines[i + 1];
  }
  EXPECT_EQ(announced, 20);
  ASSERT_EQ(lines.size(), i + 2) << out;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      lines[i], m, std::regex("info  nps (\\d+) depth 1 score cp -?\\d+ nodes 20 pv ([a-h][1-8][a-h][1-8]) ")))
      << lines[i];
  EXPECT_EQ(m[1], "2000");  // 20 nodes over the 0.01 s floor
  EXPECT_EQ(lines[i + 1], "bestmove " + m[2].str());
}

TEST(GoDepth, BelowOneRunsNoIterationAndNamesTheFirstLegalMove) {
  // The bishop comes first in the list but is pinned: the king's first move is named.
  EXPECT_EQ(Search_output("position fen 4r2k/8/8/8/8/8/4B3/4K3 w - - 0 1", "go depth 0"), "bestmove e1d1\n");
  EXPECT_EQ(Search_output("position startpos", "go depth -3"), "bestmove b1a3\n");
  // A search before does not leave its move behind.
  const EngineRun run =
      Run_engine(kSetup + "position startpos\ngo depth 2\nposition fen 4r2k/8/8/8/8/8/4B3/4K3 w - - 0 1\ngo depth 0\n");
  EXPECT_EQ(run.out.substr(run.out.size() - 14), "bestmove e1d1\n");
}

TEST(GoDepth, NoLimitSearchesOneIteration) {
  EXPECT_EQ(Iteration_lines(Search_output("position startpos", "go")).size(), 1u);
  EXPECT_EQ(Iteration_lines(Search_output("position startpos", "go depth 3")).size(), 3u);
  // A keyword without its value at the end of the line changes nothing.
  EXPECT_EQ(Iteration_lines(Search_output("position startpos", "go depth")).size(), 1u);
  EXPECT_EQ(Iteration_lines(
                Search_output("position startpos", "go ponder searchmoves e2e4 nodes 5 mate 3 winc 1000 movestogo 10"))
                .size(),
            1u);
}

struct MateCase {
  const char* name;
  const char* position;
  std::vector<std::string> iterations;  // without their rates
  const char* bestmove;
};

void PrintTo(const MateCase& c, std::ostream* os) { *os << c.name; }

class MateReports : public testing::TestWithParam<MateCase> {};

TEST_P(MateReports, InFullMovesAndTheSearchEndsThere) {
  const MateCase& c = GetParam();
  const std::string out = Search_output(c.position, "go depth 6");
  std::vector<std::string> iterations;
  for (const std::string& line : Iteration_lines(out)) iterations.push_back(Without_rate(line));
  EXPECT_EQ(iterations, c.iterations) << out;
  EXPECT_EQ(Lines(out).back(), c.bestmove);
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Mates, MateReports,
    testing::Values(MateCase{"WhiteMatesInOne",
                             "position fen r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
                             {"info  nps N depth 1 score mate 1 nodes 45 pv h5f7 "},
                             "bestmove h5f7"},
                    MateCase{"WhiteMatesInTwo",
                             "position fen k7/8/1K6/8/8/8/8/1Q6 w - - 0 1",
                             {"info  nps N depth 1 score cp 1210 nodes 28 pv b6c5 ",
                              "info  nps N depth 2 score mate 2 nodes 189 pv b1a1 a8b8 a1h8 "},
                             "bestmove b1a1"},
                    MateCase{"BlackMatesInTwo",
                             "position fen 1q6/8/8/8/8/1k6/8/K7 b - - 0 1",
                             {"info  nps N depth 1 score cp 1210 nodes 28 pv b3c3 ",
                              "info  nps N depth 2 score mate 2 nodes 183 pv b8a8 a1b1 a8h1 "},
                             "bestmove b8a8"},
                    MateCase{"BlackIsMatedInOne",
                             "position fen k7/8/1K6/8/8/8/8/Q7 b - - 0 1",
                             {"info  nps N depth 1 score cp -1205 nodes 1 pv a8b8 ",
                              "info  nps N depth 2 score mate -1 nodes 30 pv a8b8 a1h8 "},
                             "bestmove a8b8"},
                    MateCase{"MatedRootHasNoMove",
                             "position fen 6k1/5ppp/8/8/8/8/5PPP/3r2K1 w - - 0 1",
                             {"info  nps N depth 1 score mate 0 nodes 0 pv "},
                             "bestmove 0000"},
                    MateCase{
                        "StalemateRootHasNoMove",
                        "position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",
                        {"info  nps N depth 1 score cp 0 nodes 0 pv ", "info  nps N depth 2 score cp 0 nodes 0 pv ",
                         "info  nps N depth 3 score cp 0 nodes 0 pv ", "info  nps N depth 4 score cp 0 nodes 0 pv ",
                         "info  nps N depth 5 score cp 0 nodes 0 pv ", "info  nps N depth 6 score cp 0 nodes 0 pv "},
                        "bestmove 0000"}),
    [](const testing::TestParamInfo<MateCase>& param_info) { return std::string(param_info.param.name); });

TEST(GoTime, ZeroMoveTimeEndsAfterTheSecondIteration) {
  EXPECT_EQ(Iteration_lines(Search_output("position startpos", "go movetime 0")).size(), 2u);
  EXPECT_EQ(Iteration_lines(Search_output("position startpos", "go wtime 0 btime 100000")).size(), 2u);
  // Only the side to move's clock counts: Black's empty clock leaves White
  // unhurried, up to the depth given.
  const std::string out = Search_output("position startpos", "go wtime 1000000 btime 0 depth 4");
  EXPECT_EQ(Iteration_lines(out).size(), 4u);
}

TEST(ReportLine, ARepeatedValueAndDepthWritesOneLineFeed) {
  // The second search's first best line repeats the last one reported.
  const EngineRun run = Run_engine(kSetup + "position startpos\ngo depth 1\ngo depth 1\n");
  const std::string second = run.out.substr(run.out.find("bestmove"));
  EXPECT_EQ(second.find("info  depth"), std::string::npos) << second;
  EXPECT_NE(second.find("currmovenumber 1 depth 1\n\ninfo currmove"), std::string::npos) << second;
}

TEST(GoBeforeUci, SearchesWithoutATable) {
  const EngineRun run = Run_engine("position startpos moves e2e4\ngo depth 3\nisready\ngo depth 2\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(Iteration_lines(run.out).size(), 5u);
  EXPECT_EQ(run.out.find("ERROR"), std::string::npos) << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("bestmove [a-h][1-8][a-h][1-8]\n$")));
}

// A long search to interrupt, and the engine that runs it.
class DuringSearch : public testing::Test {
 protected:
  void Start(const std::string& position = "position startpos") {
    ASSERT_TRUE(engine.started());
    engine.Send(kSetup + position + "\ngo infinite\n");
    // Deep enough that the search is well under way.
    ASSERT_TRUE(engine.Read_until("currmovenumber 1 depth 8\n")) << engine.out;
  }
  // The search's last lines: its final iteration line, then "bestmove" naming
  // that line's first move; false when they are not there.
  static bool Ends_with_iteration_and_bestmove(const std::string& out) {
    static const std::regex ending(
        "(?:^|\n)info  nps \\d+ depth \\d+ score cp -?\\d+ nodes \\d+ pv ([a-h][1-8][a-h][1-8]) (\\S+ )*\nbestmove "
        "([a-h][1-8][a-h][1-8])\n");
    std::smatch m;
    return std::regex_search(out, m, ending) && m[1] == m[3];
  }
  EngineSession engine;
};

TEST_F(DuringSearch, StopEndsItWithTheIterationLineAndBestmove) {
  Start();
  const std::size_t sent = engine.out.size();
  engine.Send("stop\n");
  ASSERT_TRUE(engine.Read_until("bestmove ", sent)) << engine.out.substr(sent);
  engine.Send("isready\n");
  ASSERT_TRUE(engine.Read_until(kReady, sent));
  engine.Close_input();
  EXPECT_EQ(engine.Wait_exit(), 0);
  const std::string tail = engine.out.substr(sent);
  EXPECT_TRUE(Ends_with_iteration_and_bestmove(tail)) << tail;
  // After "bestmove" the engine answers the next command, and nothing else.
  const std::size_t after_bestmove = tail.find('\n', tail.find("\nbestmove ") + 1) + 1;
  EXPECT_EQ(tail.substr(after_bestmove), kReady) << tail;
  EXPECT_EQ(engine.out.find("ERROR"), std::string::npos);
  EXPECT_EQ(engine.out.find("white test_"), std::string::npos);
}

TEST_F(DuringSearch, StopFromAWindowsGuiWithCarriageReturn) {
  Start();
  const std::size_t sent = engine.out.size();
  engine.Send("stop\r\n");
  EXPECT_TRUE(engine.Read_until("bestmove ", sent));
}

TEST_F(DuringSearch, AStopWithATrailingBlankIsDropped) {
  Start();
  const std::size_t sent = engine.out.size();
  engine.Send("stop \n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(engine.Read_until("bestmove", sent, 200));
  engine.Send("stop\n");
  EXPECT_TRUE(engine.Read_until("bestmove", sent));
}

TEST_F(DuringSearch, QuitEndsTheProcessWithoutBestmove) {
  Start();
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait_exit(), 1);
  EXPECT_EQ(engine.out.find("bestmove"), std::string::npos);
}

TEST_F(DuringSearch, EndOfInputEndsItWithBestmoveAndExitZero) {
  Start();
  const std::size_t sent = engine.out.size();
  engine.Close_input();
  EXPECT_EQ(engine.Wait_exit(), 0);
  EXPECT_TRUE(std::regex_search(engine.out.substr(sent), std::regex("\nbestmove [a-h][1-8][a-h][1-8]\n$")));
}

TEST_F(DuringSearch, IsreadyIsAnsweredAndTheSearchGoesOn) {
  Start();
  const std::size_t sent = engine.out.size();
  engine.Send("isready\n");
  ASSERT_TRUE(engine.Read_until(kReady, sent));
  EXPECT_EQ(engine.out.find("bestmove", sent), std::string::npos);
  // Other commands are dropped, and the search still obeys "stop".
  engine.Send("position fen 8/8/8/4k3/8/8/4P3/4K3 w - - 0 1\ngo depth 1\nucinewgame\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  engine.Send("stop\n");
  ASSERT_TRUE(engine.Read_until("bestmove ", sent));
  engine.Close_input();
  EXPECT_EQ(engine.Wait_exit(), 0);
  const std::string tail = engine.out.substr(sent);
  EXPECT_TRUE(Ends_with_iteration_and_bestmove(tail)) << tail;
  EXPECT_EQ(tail.find("bestmove"), tail.rfind("bestmove")) << tail;
}

TEST_F(DuringSearch, ALineArrivingInPiecesIsReadWholeOnceItsLineFeedComes) {
  Start();
  for (const char* line : {"isready\n", "stop\r\n"}) {
    const std::size_t sent = engine.out.size();
    const std::string text(line);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      engine.Send(text.substr(i, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    // Nothing is answered, and the search goes on, until the line is whole.
    EXPECT_FALSE(engine.Read_until("readyok", sent, 50)) << engine.out.substr(sent);
    EXPECT_EQ(engine.out.find("bestmove", sent), std::string::npos);
    engine.Send("\n");
    ASSERT_TRUE(engine.Read_until(text == "isready\n" ? kReady : "bestmove ", sent)) << line;
  }
}

TEST_F(DuringSearch, ALineTooLongIsDroppedAsItArrives) {
  Start();
  const std::size_t sent = engine.out.size();
  // More than the longest line, in pieces, with "stop" inside it: none of it is a command.
  for (int i = 0; i < 7; ++i) {
    engine.Send(i == 3 ? "\rstop\r" + std::string(9994, 'x') : std::string(10000, 'x'));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  engine.Send("stop\nisready\n");
  ASSERT_TRUE(engine.Read_until(kReady, sent));
  EXPECT_EQ(engine.out.find("bestmove", sent), std::string::npos) << "the long line was taken for a command";
  engine.Send("stop\n");
  EXPECT_TRUE(engine.Read_until("bestmove ", sent));
}

TEST_F(DuringSearch, AStopWhileLosingKeepsTheBestSearchedMove) {
  // White is a rook down: every root move is worth well below 0. A stopped
  // iteration must not put forward a move whose search was cut short.
  Start("position fen r3k3/pppp4/8/8/8/8/PPPP4/4K3 w - - 0 1");
  const std::size_t sent = engine.out.size();
  engine.Send("stop\n");
  ASSERT_TRUE(engine.Read_until("bestmove ", sent));
  const std::vector<std::string> iterations = Iteration_lines(engine.out);
  ASSERT_GE(iterations.size(), 2u);
  std::smatch last, before;
  const std::regex score(" score cp (-?\\d+) ");
  ASSERT_TRUE(std::regex_search(iterations.back(), last, score)) << iterations.back();
  ASSERT_TRUE(std::regex_search(iterations[iterations.size() - 2], before, score));
  EXPECT_LT(std::stoi(last[1]), -200) << iterations.back();
  EXPECT_LT(std::stoi(before[1]), -200);
  EXPECT_EQ(engine.out.find("ERROR"), std::string::npos) << engine.out.substr(sent);
}

// Queens facing queens: a single horizon call below the first root move grows
// a quiescence tree that takes minutes. Wherever the search is, it must obey
// its input and its clock within a moment.
struct Interrupt {
  const char* name;
  const char* go;
  const char* send;    // sent once the first root move is under way; empty: nothing
  bool close_input;    // then the input ends
  const char* answer;  // what must follow within the timeout
  int exit_code;       // the exit code; the engine must end by itself after "quit" and the end of input
};

void PrintTo(const Interrupt& c, std::ostream* os) { *os << c.name; }

class HugeQuiescence : public testing::TestWithParam<Interrupt> {};

TEST_P(HugeQuiescence, ObeysInputAndClockAtOnce) {
  const Interrupt& c = GetParam();
  EngineSession engine;
  ASSERT_TRUE(engine.started());
  engine.Send(kSetup + "position fen 3q2q1/1qqQq2k/qq4qq/2Qq4/1qKQ2qQ/5q1q/Qqq1qQQ1/1QQ3q1 b - - 0 1\n" + c.go + "\n");
  ASSERT_TRUE(engine.Read_until("currmovenumber 1 depth 1\n")) << engine.out;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::size_t sent = engine.out.size();
  if (*c.send) engine.Send(c.send);
  if (c.close_input) engine.Close_input();
  if (*c.answer) {
    ASSERT_TRUE(engine.Read_until(c.answer, sent, 5000)) << engine.out.substr(sent);
  }
  if (!c.close_input && c.exit_code == 0) {
    // The search (or the idle engine) still obeys "stop", then the end of input.
    engine.Send("stop\n");
    ASSERT_TRUE(engine.Read_until("bestmove ", sent, 5000));
    engine.Close_input();
  }
  EXPECT_EQ(engine.Wait_exit(5000), c.exit_code);
  EXPECT_EQ(engine.out.find("ERROR"), std::string::npos) << engine.out.substr(sent);
}

INSTANTIATE_TEST_SUITE_P(Interrupts, HugeQuiescence,
                         testing::Values(Interrupt{"Stop", "go depth 1", "stop\n", false, "bestmove ", 0},
                                         Interrupt{"Isready", "go depth 1", "isready\n", false, "readyok \n\n", 0},
                                         Interrupt{"Quit", "go infinite", "quit\n", true, "", 1},
                                         Interrupt{"EndOfInput", "go infinite", "", true, "bestmove ", 0},
                                         Interrupt{"Clock", "go wtime 2000 btime 2000", "", false, "bestmove ", 0}),
                         [](const testing::TestParamInfo<Interrupt>& param) { return std::string(param.param.name); });

// The output with every rate replaced by N, which depends on the clock.
std::string Without_rates(const std::string& out) {
  return std::regex_replace(out, std::regex("info  nps \\d+ "), "info  nps N ");
}

// The output of one search, read up to its "bestmove" line with the input
// still open (the end of the input would end the search early).
std::string Open_search_output(const std::string& position, const std::string& go) {
  EngineSession engine;
  EXPECT_TRUE(engine.started());
  engine.Send(kSetup + position + "\n" + go + "\n");
  EXPECT_TRUE(engine.Read_until(kReady));
  const std::size_t ready = engine.out.find(kReady) + kReady.size();
  EXPECT_TRUE(engine.Read_until("bestmove ", ready));
  EXPECT_TRUE(engine.Read_until("\n", engine.out.find("bestmove ", ready)));
  return engine.out.substr(ready);
}

struct DepthCapCase {
  const char* go;       // a depth beside a clock or a move time
  const char* same_as;  // the search by depth alone it must equal
};

TEST(GoDepthWithAClock, TheDepthIsACapAndTheSearchEqualsTheOneByDepth) {
  const DepthCapCase cases[] = {
      {"go wtime 30000 btime 30000 depth 1", "go depth 1"},
      {"go wtime 30000 btime 30000 depth 2", "go depth 2"},
      {"go wtime 30000 btime 30000 depth 3", "go depth 3"},
      {"go movetime 1000 depth 3", "go depth 3"},
      {"go movetime 2000 depth 2", "go depth 2"},
      // 0.125 s a move (30 s) may end a slow run (wine, sanitizers) after depth 3: 5 minutes do not.
      {"go btime 300000 wtime 300000 winc 1000 binc 1000 depth 4", "go depth 4"},
  };
  for (const char* position : {"position startpos moves e2e4",
                               "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"}) {
    for (const DepthCapCase& c : cases) {
      const std::string capped = Open_search_output(position, c.go);
      EXPECT_EQ(Without_rates(capped), Without_rates(Open_search_output(position, c.same_as))) << c.go;
      // The last iteration is at the depth given, and "bestmove" follows it at once.
      const std::string depth = std::string(c.go).substr(std::string(c.go).rfind(' ') + 1);
      const std::vector<std::string> lines = Lines(capped);
      ASSERT_GE(lines.size(), 2u);
      EXPECT_NE(lines[lines.size() - 2].find(" depth " + depth + " score "), std::string::npos) << c.go << "\n"
                                                                                                << capped;
      EXPECT_EQ(lines.back().rfind("bestmove ", 0), 0u) << c.go;
    }
  }
}

TEST(GoDepthWithAClock, WithoutADepthTheClockDecides) {
  // 30 s for the game give 0.125 s a move: far more than depth 3 takes.
  EXPECT_GT(Iteration_lines(Open_search_output("position startpos", "go wtime 30000 btime 30000")).size(), 3u);
  EXPECT_GT(Iteration_lines(Open_search_output("position startpos", "go movetime 300")).size(), 3u);
}

// An engine past its set-up, ready to time what it does.
class Timed : public testing::Test {
 protected:
  using Clock = std::chrono::steady_clock;
  void SetUp() override {
    ASSERT_TRUE(engine.started());
    engine.Send(kSetup);
    ASSERT_TRUE(engine.Read_until(kReady));
  }
  // Milliseconds from sending `text` to the next "bestmove" line (-1: none within 10 s).
  double Until_bestmove(const std::string& text) {
    const std::size_t from = engine.out.size();
    const Clock::time_point sent = Clock::now();
    engine.Send(text);
    if (!engine.Read_until("bestmove ", from, 10000)) return -1;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    // The whole line, so that what follows it starts afresh.
    EXPECT_TRUE(engine.Read_until("\n", engine.out.find("bestmove ", from)));
    return ms;
  }
  EngineSession engine;
};

// Slack for an answer due `limit_ms` after "go": the search looks at the clock
// every few thousand nodes and then writes its last lines; under the sanitizers
// or wine, on a busy machine, all of that is slower. A search that overran as a
// clock search may (3 to 5 times the move time) is far outside it.
double Slack_ms(double limit_ms) { return 150 + limit_ms / 4; }

TEST_F(Timed, AMoveTimeIsAHardLimit) {
  const char* positions[] = {
      "position startpos",
      "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "position fen 3q2q1/1qqQq2k/qq4qq/2Qq4/1qKQ2qQ/5q1q/Qqq1qQQ1/1QQ3q1 b - - 0 1",
  };
  for (const int move_time : {50, 200, 1000}) {
    for (const char* position : positions) {
      const double ms = Until_bestmove(std::string(position) + "\ngo movetime " + std::to_string(move_time) + "\n");
      EXPECT_GE(ms, 0) << position;
      EXPECT_LE(ms, move_time + Slack_ms(move_time)) << position << " movetime " << move_time;
      // None of these searches ends by itself before the time is up (less
      // the reserve kept for the answer to reach the GUI).
      EXPECT_GE(ms, move_time * 0.85) << position << " movetime " << move_time;
    }
  }
  EXPECT_EQ(engine.out.find("ERROR"), std::string::npos);
}

struct HalfLineCase {
  const char* name;
  const char* go;      // the search, with the first part of a line after it
  int limit_ms;        // the longest the search may take by its limits
  const char* rest;    // the rest of that line, sent once "bestmove" is out
  const char* answer;  // a pattern of all that the engine must write then
};

void PrintTo(const HalfLineCase& c, std::ostream* os) { *os << c.name; }

class HalfLine : public Timed, public testing::WithParamInterface<HalfLineCase> {};

TEST_P(HalfLine, TheSearchKeepsItsClockAndTheLineIsReadWholeAfterIt) {
  const HalfLineCase& c = GetParam();
  const double ms = Until_bestmove(std::string("position startpos\n") + c.go);
  ASSERT_GE(ms, 0) << "no bestmove: the search waited for the line's end";
  EXPECT_LE(ms, c.limit_ms + Slack_ms(c.limit_ms));
  const std::size_t from = engine.out.size();
  engine.Send(std::string(c.rest) + "isready\n");
  ASSERT_TRUE(engine.Read_until(kReady, from)) << engine.out.substr(from);
  EXPECT_TRUE(std::regex_match(engine.out.substr(from), std::regex(c.answer))) << engine.out.substr(from);
}

INSTANTIATE_TEST_SUITE_P(
    GoThenAPart, HalfLine,
    testing::Values(
        // A lone carriage return stays: with its line feed it is an empty line.
        HalfLineCase{"LoneCarriageReturn", "go movetime 50\n\r", 50, "\n", "WARNING ! Unknown command\nreadyok \n\n"},
        // "st" waits for "op": the whole "stop" comes after the search, where it does nothing.
        HalfLineCase{"StWithoutItsEnd", "go movetime 50\nst", 50, "op\n", "readyok \n\n"},
        // 12 s on the clock: 0.05 s a move, and an iteration is cut after 2.5 s.
        HalfLineCase{"ClockSearch", "go wtime 12000 btime 12000\nst", 2500, "op\r\n", "readyok \n\n"},
        // The first half of the next position, then its moves: the position reached is searched.
        HalfLineCase{
            "PositionInTwoParts", "go movetime 50\nposition startpos mo", 50, "ves e2e4 e7e5\ngo depth 1\n",
            "([^\n]*\n)*info  nps \\d+ depth 1 score cp -?\\d+ nodes 29 pv \\S+ \nbestmove \\S+\nreadyok \n\n"}),
    [](const testing::TestParamInfo<HalfLineCase>& param) { return std::string(param.param.name); });

}  // namespace
