// The Windows input and output layer through real Windows handles: the
// pending-input test on a pipe, a file and the NUL device; the output's bytes;
// and how soon the engine answers "isready" and "stop" during "go infinite"
// on the pipes a Windows GUI gives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/engine_process.h"
#include "support/windows_child.h"

namespace {

const std::string kProbe = TALVEX_INPUT_PROBE_PATH;
constexpr int kTimeoutMs = 30000;

// A file with `content`, deleted when the test ends.
class TempFile {
 public:
  explicit TempFile(const std::string& content) {
    char folder[MAX_PATH], name[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "tvx", 0, name);
    path_ = name;
    std::FILE* file = std::fopen(name, "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
  }
  ~TempFile() { DeleteFileA(path_.c_str()); }
  // A new handle for reading it.
  HANDLE Open() const {
    return CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }

 private:
  std::string path_;
};

// A pipe the test writes into; the child gets its reading end.
struct Pipe {
  Pipe() { CreatePipe(&read_end, &write_end, nullptr, 0); }
  ~Pipe() {
    Close_read();
    Close_write();
  }
  void Write(const std::string& text) {
    DWORD n = 0;
    WriteFile(write_end, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
  }
  void Close_read() {
    if (read_end) CloseHandle(read_end);
    read_end = nullptr;
  }
  void Close_write() {
    if (write_end) CloseHandle(write_end);
    write_end = nullptr;
  }
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
};

ChildHandles Input(HANDLE input) {
  ChildHandles handles;
  handles.input = input;
  handles.read_errors = true;
  return handles;
}

// Runs `program` on `input` to its end; its output and exit code.
std::string Run_on(const std::string& program, HANDLE input, const std::string& arguments = "",
                   int* exit_code = nullptr) {
  WindowsChild child;
  EXPECT_TRUE(child.Start(program, arguments, Input(input))) << program;
  const int code = child.Wait_exit(kTimeoutMs);
  EXPECT_GE(code, 0) << "timed out";
  if (exit_code) *exit_code = code;
  EXPECT_EQ(child.Take_errors(), "");
  return child.Take_output();
}

TEST(InputWaiting, AFileAlwaysCounts) {
  const TempFile empty("");
  HANDLE handle = empty.Open();
  EXPECT_EQ(Run_on(kProbe, handle), "waiting 1\nrest 0\n");
  CloseHandle(handle);

  const TempFile lines("uci\r\nisready\n");
  handle = lines.Open();
  EXPECT_EQ(Run_on(kProbe, handle), "waiting 1\nrest 13\n");
  CloseHandle(handle);
}

TEST(InputWaiting, TheNulDeviceCounts) {
  HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Run_on(kProbe, nul), "waiting 1\nrest 0\n");
  CloseHandle(nul);
}

TEST(InputWaiting, AnEmptyOpenPipeDoesNotCountAndDoesNotBlock) {
  Pipe pipe;
  WindowsChild child;
  ASSERT_TRUE(child.Start(kProbe, "", Input(pipe.read_end)));
  pipe.Close_read();
  // The answer comes while the pipe is still open and empty.
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (out.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    child.Wait_output(1000);
    out += child.Take_output();
  }
  EXPECT_EQ(out, "waiting 0\n");
  pipe.Write("stop\n");
  pipe.Close_write();
  EXPECT_EQ(child.Wait_exit(kTimeoutMs), 0);
  EXPECT_EQ(out + child.Take_output(), "waiting 0\nrest 5\n");
}

// The probe's answers on a pipe that holds `written` and stays open until the
// probe has answered; `skip` bytes are taken before it asks.
std::string Probe_open_pipe(const std::string& written, const std::string& skip) {
  Pipe pipe;
  pipe.Write(written);
  WindowsChild child;
  EXPECT_TRUE(child.Start(kProbe, skip, Input(pipe.read_end)));
  pipe.Close_read();
  EXPECT_TRUE(child.Wait_output(kTimeoutMs));
  pipe.Close_write();
  EXPECT_EQ(child.Wait_exit(kTimeoutMs), 0);
  return child.Take_output();
}

TEST(InputWaiting, BytesInThePipeCount) { EXPECT_EQ(Probe_open_pipe("stop\n", ""), "waiting 1\nrest 5\n"); }

TEST(InputWaiting, BytesAlreadyInTheEnginesBufferCount) {
  // The first byte taken draws the whole line from the pipe, which is then
  // empty while still open: the rest of the line is waiting all the same.
  EXPECT_EQ(Probe_open_pipe("stop\n", "1"), "waiting 1\nrest 4\n");
}

TEST(InputWaiting, AClosedPipeCounts) {
  // PeekNamedPipe fails once the writer has gone: the read then meets the end.
  Pipe pipe;
  pipe.Close_write();
  EXPECT_EQ(Run_on(kProbe, pipe.read_end), "waiting 1\nrest 0\n");
}

// The engine's output on a Windows pipe, for `input` on another one; the exit
// code goes to `exit_code`.
std::string Engine_on_pipes(const std::string& input, int& exit_code) {
  WindowsChild engine;
  EXPECT_TRUE(engine.Start(Engine_path()));
  engine.Send(input);
  engine.Close_input();
  exit_code = engine.Wait_exit(kTimeoutMs);
  return engine.Take_output();
}

// The output is the same bytes as on Linux: a line ends in a line feed alone,
// also on the pipe a GUI reads.
TEST(Output, LinesEndInALineFeedAlone) {
  int code = -1;
  const std::string out =
      Engine_on_pipes("uci\r\nisready\r\nposition startpos\r\ngo depth 3\r\nsetoption name Hash value 1\r\n", code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out.find('\r'), std::string::npos);
  const std::string replies =
      "id name Talvex_j2_6_Beta_26_12_2009\nid author Quillon88\n"
      "option name Hash type spin default 1 min 1 max 1024\nuciok \nreadyok \n\n";
  EXPECT_EQ(out.substr(0, replies.size()), replies);
  EXPECT_NE(out.find("\nbestmove "), std::string::npos);
}

// The perft tool too writes the bytes it writes on Linux.
TEST(Output, ThePerftToolEndsItsLinesInALineFeedAlone) {
  WindowsChild perft;
  ASSERT_TRUE(perft.Start(TALVEX_PERFT_PATH, "2"));
  perft.Close_input();
  EXPECT_EQ(perft.Wait_exit(kTimeoutMs), 0);
  const std::string out = perft.Take_output();
  EXPECT_EQ(out.find('\r'), std::string::npos);
  EXPECT_EQ(out.rfind("processor path ", 0), 0u) << out;
  EXPECT_NE(out.find(")\nb1a3: 20\nb"), std::string::npos) << out;
  EXPECT_NE(out.find("\nnodes 400\n"), std::string::npos);
}

// The fatal messages are the same Windows-1251 bytes, also on a pipe.
TEST(Output, TheFatalMessageKeepsItsBytes) {
  int code = -1;
  EXPECT_EQ(Engine_on_pipes("setoption name Hash value 64\r\n", code),
            "\xEE\xF1\xE2\xEE\xE1\xEE\xE6\xE4\xE0\xF2\xFC\x20\xED\xE5\xF7\xE5\xE3\xEE\x20\n");
  EXPECT_EQ(code, 1);
}

// A GUI may hand the engine a file, or the NUL device, as its input.
TEST(EngineInput, AFileThatEndsDuringASearchEndsItWithBestmove) {
  const TempFile commands("uci\nisready\nposition startpos\ngo infinite\n");
  HANDLE handle = commands.Open();
  int code = -1;
  const std::string out = Run_on(Engine_path(), handle, "", &code);
  CloseHandle(handle);
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("\nbestmove "), std::string::npos) << out;
}

TEST(EngineInput, AStopBeyondTheFirstReadOfAFile) {
  // The "debug" line is longer than one read of the input buffer.
  const TempFile commands("uci\nisready\nposition startpos\ngo infinite\ndebug " + std::string(6000, 'x') +
                          "\nstop\nisready\n");
  HANDLE handle = commands.Open();
  int code = -1;
  const std::string out = Run_on(Engine_path(), handle, "", &code);
  CloseHandle(handle);
  EXPECT_EQ(code, 0);
  const std::size_t bestmove = out.find("\nbestmove ");
  ASSERT_NE(bestmove, std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 10), "readyok \n\n");
}

TEST(EngineInput, TheNulDeviceIsAnEmptyInput) {
  HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  int code = -1;
  EXPECT_EQ(Run_on(Engine_path(), nul, "", &code), "");
  CloseHandle(nul);
  EXPECT_EQ(code, 0);
}

// A message-mode named pipe, as some GUIs make for their engine: each write
// is one message, and a read takes at most one message. The child gets the
// client end, set to read messages.
class MessagePipe {
 public:
  MessagePipe() {
    const std::string name = "\\\\.\\pipe\\talvex-test-" + std::to_string(GetCurrentProcessId());
    server = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                              1, 1 << 20, 1 << 20, 0, nullptr);
    client = CreateFileA(name.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = PIPE_READMODE_MESSAGE;
    ready = server != INVALID_HANDLE_VALUE && client != INVALID_HANDLE_VALUE &&
            SetNamedPipeHandleState(client, &mode, nullptr, nullptr);
    if (ready && !ConnectNamedPipe(server, nullptr)) ready = GetLastError() == ERROR_PIPE_CONNECTED;
  }
  ~MessagePipe() {
    Close_client();
    if (server != INVALID_HANDLE_VALUE) CloseHandle(server);
  }
  // One message of `text`, which may be empty.
  bool Write(const std::string& text) {
    DWORD n = 0;
    return WriteFile(server, text.data(), static_cast<DWORD>(text.size()), &n, nullptr) && n == text.size();
  }
  void Close_client() {
    if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
    client = INVALID_HANDLE_VALUE;
  }
  HANDLE server = INVALID_HANDLE_VALUE;
  HANDLE client = INVALID_HANDLE_VALUE;
  bool ready = false;
};

// A "position" line of about `length` bytes: the knights going out and back.
std::string Long_position_line(std::size_t length) {
  std::string line = "position startpos moves";
  while (line.size() + 21 < length) line += " g1f3 g8f6 f3g1 f6g8";
  return line + " e2e4\n";
}

struct MessageCase {
  const char* name;
  std::vector<std::string> messages;  // after "uci" and before "isready" and the search
};

TEST(EngineInput, AMessagePipeIsReadWholeAndAnEmptyMessageIsNotTheEnd) {
  const MessageCase cases[] = {
      {"a message longer than the engine's buffer",
       {Long_position_line(60000) + Long_position_line(60000) + Long_position_line(60000)}},
      {"a long line in a message of its own", {Long_position_line(6032)}},
      {"a zero-length message", {"", Long_position_line(100), ""}},
  };
  for (const MessageCase& c : cases) {
    MessagePipe pipe;
    ASSERT_TRUE(pipe.ready) << GetLastError();
    WindowsChild engine;
    ASSERT_TRUE(engine.Start(Engine_path(), "", Input(pipe.client)));
    pipe.Close_client();
    ASSERT_TRUE(pipe.Write("uci\n"));
    for (const std::string& message : c.messages) ASSERT_TRUE(pipe.Write(message)) << c.name;
    ASSERT_TRUE(pipe.Write("isready\n"));
    ASSERT_TRUE(pipe.Write("go depth 1\n"));
    std::string out;
    while (!std::regex_search(out, std::regex("bestmove \\S+\n")) && engine.Wait_output(kTimeoutMs))
      out += engine.Take_output();
    // Black to move after the last "e2e4": the search names a move of Black's.
    EXPECT_NE(out.find("readyok \n\n"), std::string::npos) << c.name << "\n" << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("\nbestmove [a-h][78][a-h][1-8]\n"))) << c.name << "\n" << out;
    engine.Kill();
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// How soon "isready" and "stop" are answered during "go infinite", through
// the pipes of a Windows GUI. The figures are written out; the bound only
// catches an engine that stopped looking at its input.
TEST(DuringSearch, IsreadyAndStopAreAnsweredAtOnce) {
  using Clock = std::chrono::steady_clock;
  const char* positions[] = {
      "position startpos",
      "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
  };
  std::vector<double> readyok_ms, bestmove_ms;
  for (int round = 0; round < 6; ++round) {
    EngineSession engine;
    ASSERT_TRUE(engine.started());
    engine.Send(std::string("uci\nisready\n") + positions[round % 3] + "\ngo infinite\n");
    ASSERT_TRUE(engine.Read_until("currmovenumber 1 depth 7\n")) << engine.out;
    std::size_t sent = engine.out.size();
    auto start = Clock::now();
    engine.Send("isready\n");
    ASSERT_TRUE(engine.Read_until("readyok \n\n", sent));
    readyok_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    sent = engine.out.size();
    start = Clock::now();
    engine.Send("stop\n");
    ASSERT_TRUE(engine.Read_until("bestmove ", sent));
    bestmove_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    engine.Send("quit\n");
    EXPECT_EQ(engine.Wait_exit(), 1);
  }
  std::printf("isready -> readyok during go infinite: median %.2f ms, max %.2f ms over %zu tries\n", Median(readyok_ms),
              *std::max_element(readyok_ms.begin(), readyok_ms.end()), readyok_ms.size());
  std::printf("stop -> bestmove during go infinite: median %.2f ms, max %.2f ms over %zu tries\n", Median(bestmove_ms),
              *std::max_element(bestmove_ms.begin(), bestmove_ms.end()), bestmove_ms.size());
  EXPECT_LT(Median(readyok_ms), 1000.0);
  EXPECT_LT(Median(bestmove_ms), 1000.0);
}

}  // namespace
