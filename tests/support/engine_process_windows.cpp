#include <chrono>
#include <cstdio>
#include <thread>

#include "support/engine_process.h"
#include "support/windows_child.h"

namespace {

// An inheritable copy of `handle` for the child, or null.
HANDLE Inheritable(HANDLE handle) {
  HANDLE copy = nullptr;
  if (!handle || handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

// A pipe: `child_end`, its reading end when `child_reads` and else its writing
// end, is for the child to inherit; `own_end` stays here and is not inherited.
bool Make_pipe(HANDLE& child_end, HANDLE& own_end, bool child_reads) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return false;
  child_end = child_reads ? read_end : write_end;
  own_end = child_reads ? write_end : read_end;
  SetHandleInformation(own_end, HANDLE_FLAG_INHERIT, 0);
  return true;
}

void Close(HANDLE& handle) {
  if (handle) CloseHandle(handle);
  handle = nullptr;
}

// One argument as the C run-time splits a command line: in quotes, with a
// quote and the backslashes before it (or before the closing quote) escaped.
std::string Quoted(const std::string& argument) {
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    text += c;
  }
  text.append(2 * backslashes, '\\');
  return text + "\"";
}

}  // namespace

WindowsChild::~WindowsChild() {
  if (process_) Kill();
  Close_input();
  Join_readers();
}

bool WindowsChild::Start(const std::string& path, const std::string& arguments, const ChildHandles& handles) {
  HANDLE child_in = nullptr, child_out = nullptr, child_err = nullptr;
  bool ok = handles.input ? (child_in = Inheritable(handles.input)) != nullptr : Make_pipe(child_in, to_child_, true);
  if (ok)
    ok = handles.output ? (child_out = Inheritable(handles.output)) != nullptr
                        : Make_pipe(child_out, out_.handle, false);
  if (ok && handles.read_errors) {
    ok = Make_pipe(child_err, err_.handle, false);
  } else if (ok) {
    child_err = Inheritable(handles.errors ? handles.errors : GetStdHandle(STD_ERROR_HANDLE));
  }

  std::string command_line = "\"" + path + "\"";
  if (!arguments.empty()) command_line += " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  startup.hStdError = child_err;
  PROCESS_INFORMATION info{};
  if (!ok)
    std::fprintf(stderr, "test support: pipes or handles for %s failed: error %lu\n", path.c_str(), GetLastError());
  // One try: a start that fails is a fault to see (under wine, tools/wine_run.sh
  // tells how a start failed now and then, and what keeps it from failing).
  const bool started = ok && CreateProcessA(path.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                            nullptr, &startup, &info);
  if (ok && !started)
    std::fprintf(stderr, "test support: CreateProcess of %s failed: error %lu\n", path.c_str(), GetLastError());
  ok = ok && started;
  // Only the child holds its ends now: the pipes end when it does.
  Close(child_in);
  Close(child_out);
  Close(child_err);
  if (!ok) {
    Close(to_child_);
    Close(out_.handle);
    Close(err_.handle);
    return false;
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  for (Stream* stream : {&out_, &err_}) {
    if (stream->handle) {
      stream->reader = std::thread([this, stream] { Read_all(*stream); });
    } else {
      stream->ended = true;
    }
  }
  return true;
}

void WindowsChild::Read_all(Stream& stream) {
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    const bool read = ReadFile(stream.handle, buffer, sizeof buffer, &got, nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    if (read) stream.pending.append(buffer, got);
    if (!read) stream.ended = true;
    changed_.notify_all();
    if (!read) return;
  }
}

void WindowsChild::Join_readers() {
  for (Stream* stream : {&out_, &err_}) {
    if (stream->reader.joinable()) stream->reader.join();
    Close(stream->handle);
  }
}

bool WindowsChild::Send(const std::string& text) {
  std::size_t written = 0;
  while (to_child_ && written < text.size()) {
    DWORD n = 0;
    if (!WriteFile(to_child_, text.data() + written, static_cast<DWORD>(text.size() - written), &n, nullptr))
      return false;
    written += n;
  }
  return to_child_ != nullptr;
}

void WindowsChild::Close_input() { Close(to_child_); }

bool WindowsChild::Wait_output(int timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                    [this] { return !out_.pending.empty() || out_.ended; });
  return !out_.pending.empty();
}

std::string WindowsChild::Take_output() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string taken;
  taken.swap(out_.pending);
  return taken;
}

std::string WindowsChild::Take_errors() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string taken;
  taken.swap(err_.pending);
  return taken;
}

int WindowsChild::Wait_exit(int timeout_ms) {
  if (!process_) return -1;
  if (WaitForSingleObject(process_, static_cast<DWORD>(timeout_ms)) != WAIT_OBJECT_0) return -1;
  {
    // The child's ends of the pipes are gone with it: the readers meet the end.
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return out_.ended && err_.ended; });
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  Close(process_);
  return static_cast<int>(code);
}

void WindowsChild::Kill() {
  if (!process_) return;
  TerminateProcess(process_, 137);
  WaitForSingleObject(process_, INFINITE);
  Close(process_);
}

namespace {

// A file that takes what a child writes and is read back once it has ended;
// it is deleted when closed.
class OutputFile {
 public:
  OutputFile() {
    char folder[MAX_PATH], name[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "tvx", 0, name);
    handle_ = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) handle_ = nullptr;
  }
  ~OutputFile() { Close(handle_); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  HANDLE handle() const { return handle_; }
  std::string Contents() {
    std::string contents;
    SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(handle_, buffer, sizeof buffer, &got, nullptr) && got > 0) contents.append(buffer, got);
    return contents;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace

EngineRun Run_program(const std::string& path, const std::vector<std::string>& arguments, const std::string& input,
                      int timeout_ms) {
  EngineRun run;
  // The input is a Windows pipe, as from a GUI. The output goes to files:
  // under wine every write to a Windows pipe costs tens of microseconds, which
  // the engine's piece-by-piece output adds up to more than the 10 ms that a
  // short search's reports are read against; the bytes are the same. The tests
  // that read output while the engine runs use EngineSession, whose output is
  // a pipe.
  OutputFile out, err;
  if (!out.handle() || !err.handle()) return run;
  WindowsChild child;
  ChildHandles handles;
  handles.output = out.handle();
  handles.errors = err.handle();
  std::string command_line;
  for (const std::string& argument : arguments) command_line += (command_line.empty() ? "" : " ") + Quoted(argument);
  if (!child.Start(path, command_line, handles)) return run;
  // The engine may stop reading before the input is written out (after "quit"
  // or an overlong line): the write then fails and the writer gives up.
  std::thread writer([&child, &input] {
    child.Send(input);
    child.Close_input();
  });
  int code = child.Wait_exit(timeout_ms);
  if (code < 0) {
    run.timed_out = true;
    child.Kill();
    code = 137;
  }
  writer.join();
  run.out = out.Contents();
  run.err = err.Contents();
  run.exit_code = code;
  return run;
}

// The session's child: the engine on pipes, its standard error shared with the test's.
struct EngineSession::Child : WindowsChild {};

EngineSession::EngineSession() : child_(std::make_unique<Child>()) {
  if (!child_->Start(Engine_path())) child_.reset();
}

EngineSession::~EngineSession() = default;

bool EngineSession::started() const { return child_ != nullptr; }

void EngineSession::Send(const std::string& text) {
  if (child_) child_->Send(text);
}

bool EngineSession::Read_some(int timeout_ms) {
  if (!child_ || !child_->Wait_output(timeout_ms)) return false;
  out += child_->Take_output();
  return true;
}

void EngineSession::Close_input() {
  if (child_) child_->Close_input();
}

int EngineSession::Wait_exit(int timeout_ms) {
  if (!child_) return -1;
  const int code = child_->Wait_exit(timeout_ms);
  if (code < 0) child_->Kill();
  out += child_->Take_output();
  return code;
}
