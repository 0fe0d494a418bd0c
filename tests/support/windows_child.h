// A Windows child process for the tests, started the way a Windows GUI starts
// an engine: CreateProcess with its standard handles on pipes made by
// CreatePipe. Threads read its output as it comes, so that it never blocks on
// a full pipe and the test can wait for output with a time limit.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The child's standard handles. One given here is inherited as it is (a file,
// the NUL device, a pipe the test made); an input or output left null becomes
// a pipe that Send writes or a thread reads. Standard error is read like the
// output when `read_errors`, otherwise it is `errors`, or else this process's.
struct ChildHandles {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  HANDLE errors = nullptr;
  bool read_errors = false;
};

class WindowsChild {
 public:
  WindowsChild() = default;
  ~WindowsChild();  // kills the child if it still runs
  WindowsChild(const WindowsChild&) = delete;
  WindowsChild& operator=(const WindowsChild&) = delete;

  // Starts `path` with `arguments` after it on the command line; false when
  // the process could not be started.
  bool Start(const std::string& path, const std::string& arguments = "", const ChildHandles& handles = ChildHandles());
  bool running() const { return process_ != nullptr; }

  // Writes `text` to the input pipe; false when the pipe is closed or broken.
  bool Send(const std::string& text);
  void Close_input();

  // Waits until output that Take_output has not handed out is there, at most
  // `timeout_ms`; false when none came (on time-out or at the end of output).
  bool Wait_output(int timeout_ms);
  // The output (or standard error) that came since the last call.
  std::string Take_output();
  std::string Take_errors();

  // Waits for the exit and for the end of its output; the exit code, or -1 on
  // time-out (the child then still runs).
  int Wait_exit(int timeout_ms);
  // Ends the child at once with exit code 137 and waits for it.
  void Kill();

 private:
  struct Stream {
    HANDLE handle = nullptr;
    std::thread reader;
    std::string pending;
    bool ended = false;
  };
  void Read_all(Stream& stream);
  void Join_readers();

  HANDLE process_ = nullptr;
  HANDLE to_child_ = nullptr;
  Stream out_;
  Stream err_;
  std::mutex mutex_;
  std::condition_variable changed_;
};
