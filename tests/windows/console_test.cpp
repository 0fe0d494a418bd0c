// The pending-input test on a console: at the first poll the
// console loses its window and mouse input and what was typed before is
// dropped; after that input counts as waiting from its second event on, since
// every key gives two (down and up). Keys are typed with WriteConsoleInput on
// CONIN$. Run inside a pseudo-terminal under wine (tools/wine_run.sh
// --console) or from a Windows console; without a console the case skips.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "protocol/input.h"
#include "protocol/uci.h"

namespace {

class Console : public testing::Test {
 protected:
  void SetUp() override {
    input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode)) {
      // The CTest run inside a pseudo-terminal sets TALVEX_EXPECT_CONSOLE: there a missing console is a fault.
      if (std::getenv("TALVEX_EXPECT_CONSOLE")) FAIL() << "standard input is not a console";
      GTEST_SKIP() << "standard input is not a console";
    }
    keys = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(keys, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    if (keys != INVALID_HANDLE_VALUE) CloseHandle(keys);
  }
  // One key event for `c`, pressed or released.
  void Key(char c, bool down) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = c == '\r' ? VK_RETURN : static_cast<WORD>(VkKeyScanA(c) & 0xFF);
    record.Event.KeyEvent.uChar.AsciiChar = c;
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputA(keys, &record, 1, &written));
    ASSERT_EQ(written, 1u);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      Key(c, true);
      Key(c, false);
    }
  }
  DWORD Events() {
    DWORD events = 0;
    GetNumberOfConsoleInputEvents(input, &events);
    return events;
  }
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE keys = INVALID_HANDLE_VALUE;
};

// One case, since the console is set up once per process, at the first poll.
TEST_F(Console, SetUpAtTheFirstPollThenTwoEventsMakeInput) {
  DWORD mode = 0;
  ASSERT_TRUE(GetConsoleMode(input, &mode));
  mode |= ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT;
  ASSERT_TRUE(SetConsoleMode(input, mode));
  DWORD before = 0;
  ASSERT_TRUE(GetConsoleMode(input, &before));
  ASSERT_EQ(before, mode);
  Type("uci\r");
  ASSERT_GE(Events(), 8u);

  // The first poll drops what was typed before it and clears the two modes.
  EXPECT_FALSE(Input_waiting());
  EXPECT_EQ(Events(), 0u);
  DWORD after = 0;
  ASSERT_TRUE(GetConsoleMode(input, &after));
  EXPECT_EQ(after & (ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT), 0u);
  EXPECT_EQ(after | ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT, mode) << "only those two modes change";

  // A single event is not input yet; the second one is.
  Key('s', true);
  EXPECT_EQ(Events(), 1u);
  EXPECT_FALSE(Input_waiting());
  Key('s', false);
  EXPECT_TRUE(Input_waiting());
  EXPECT_TRUE(Input_waiting()) << "asking does not consume";

  // The line is read through the engine's buffer; the carriage return the
  // console puts before the line feed is dropped as on Linux.
  Type("top\r");
  char line[MAX_LINE_LENGTH + 1];
  ASSERT_EQ(Read_line(line), LineRead::Line);
  EXPECT_STREQ(line, "stop");
  // All that is left is at most the Enter key's release: nothing to read.
  EXPECT_LE(Events(), 1u);
  EXPECT_FALSE(Input_waiting()) << Events() << " events";

  // A second line, typed in one go.
  Type("isready\r");
  EXPECT_TRUE(Input_waiting());
  ASSERT_EQ(Read_line(line), LineRead::Line);
  EXPECT_STREQ(line, "isready");
}

}  // namespace
