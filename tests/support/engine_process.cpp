/*
 * Runs a program as a child process over POSIX pipes, either once to completion or as an
 * interactive session. Spawn forks and execs the program with its standard input and output on
 * pipes, and its standard error on a pipe only when asked. Run_program makes all three parent ends
 * non-blocking and polls them in one loop: it feeds the input while draining output until both
 * output pipes reach end of file or the deadline passes, then reaps the child. EngineSession keeps
 * one child and its two pipes, so calls can be interleaved. Send writes, Read_some and Read_until
 * add to `out`, and Wait_exit drains the output and reaps the child.
 */
#include "support/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// Resetting to -1 makes a second call a no-op, so the same descriptor can be closed on several
// exit paths.
void Close(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Appends what is readable on `fd`; closes it at end of file.
void Drain(int& fd, std::string& into) {
  // A read of -1 with EAGAIN or EINTR leaves the descriptor open so a later poll retries. Any
  // other error also closes it.
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0)
    into.append(buffer, static_cast<std::size_t>(n));
  else if (n == 0 || (errno != EAGAIN && errno != EINTR))
    Close(fd);
}

// A child process started on `argv`, its standard input, output and (when
// asked for) standard error on pipes whose other ends are the fields here.
struct Spawned {
  pid_t pid = -1;
  int to_child = -1;
  int from_out = -1;
  int from_err = -1;
};

Spawned Spawn(const std::vector<char*>& argv, bool read_errors) {
  // The engine may stop reading before the input is written out (after "quit"
  // or an overlong line); the write must then fail instead of killing us.
  signal(SIGPIPE, SIG_IGN);
  Spawned spawned;
  // Only `err_pipe` is preset. When errors are not read, its -1 read end becomes `from_err`.
  int in_pipe[2], out_pipe[2], err_pipe[2] = {-1, -1};
  if (pipe2(in_pipe, O_CLOEXEC) != 0) return spawned;
  // If the error pipe fails, the two pipes already made are closed here.
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || (read_errors && pipe2(err_pipe, O_CLOEXEC) != 0)) {
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1]}) close(fd);
    return spawned;
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(in_pipe[0], STDIN_FILENO);
    dup2(out_pipe[1], STDOUT_FILENO);
    if (read_errors) dup2(err_pipe[1], STDERR_FILENO);
    execv(argv[0], argv.data());
    // 127 is the exit code seen when `execv` fails, for example on a wrong path.
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  if (read_errors) close(err_pipe[1]);
  spawned = {child, in_pipe[1], out_pipe[0], err_pipe[0]};
  // When fork fails, the pipe ends still open are closed and pid -1 reports the failure.
  if (child < 0) {
    Close(spawned.to_child);
    Close(spawned.from_out);
    Close(spawned.from_err);
    spawned.pid = -1;
  }
  return spawned;
}

}  // namespace

EngineRun Run_program(const std::string& path, const std::vector<std::string>& arguments, const std::string& input,
                      int timeout_ms) {
  EngineRun run;
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const Spawned spawned = Spawn(argv, true);
  if (spawned.pid < 0) return run;
  const pid_t child = spawned.pid;
  int to_child = spawned.to_child, from_out = spawned.from_out, from_err = spawned.from_err;
  for (int fd : {to_child, from_out, from_err}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);

  std::size_t written = 0;
  // Closing at once on empty input lets the child see end of file immediately.
  if (input.empty()) Close(to_child);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (from_out >= 0 || from_err >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    // poll skips entries whose descriptor is negative, so closed ends can stay in the array.
    pollfd fds[3] = {{from_out, POLLIN, 0}, {from_err, POLLIN, 0}, {to_child, POLLOUT, 0}};
    // EINTR goes round the loop again; any other poll error abandons the reads.
    if (poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    if (from_out >= 0 && fds[0].revents) Drain(from_out, run.out);
    if (from_err >= 0 && fds[1].revents) Drain(from_err, run.err);
    if (to_child >= 0 && fds[2].revents) {
      const ssize_t n = write(to_child, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A broken pipe means the engine has closed its input: stop writing.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) Close(to_child);
    }
  }
  Close(to_child);
  Close(from_out);
  Close(from_err);

  int status = 0;
  // Retried on EINTR so the child is always reaped.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  // A child killed after a timeout by SIGKILL (9) reports 128 + 9 = 137.
  if (WIFSIGNALED(status)) run.exit_code = 128 + WTERMSIG(status);
  return run;
}

EngineSession::EngineSession() {
  const std::string path = Engine_path();
  // Standard error is not piped here: the child shares the test's.
  const Spawned spawned = Spawn({const_cast<char*>(path.c_str()), nullptr}, false);
  if (spawned.pid < 0) return;
  child_ = spawned.pid;
  to_child_ = spawned.to_child;
  from_out_ = spawned.from_out;
}

bool EngineSession::started() const { return child_ > 0; }

EngineSession::~EngineSession() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
  }
  Close(to_child_);
  Close(from_out_);
}

void EngineSession::Send(const std::string& text) {
  std::size_t written = 0;
  while (to_child_ >= 0 && written < text.size()) {
    const ssize_t n = write(to_child_, text.data() + written, text.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      break;
    }
  }
}

bool EngineSession::Read_some(int timeout_ms) {
  if (from_out_ < 0) return false;
  pollfd fd{from_out_, POLLIN, 0};
  // A return of 0 means the timeout passed, and below 0 means an error. Both count as no output.
  if (poll(&fd, 1, timeout_ms) <= 0) return false;
  Drain(from_out_, out);
  return true;
}

void EngineSession::Close_input() { Close(to_child_); }

int EngineSession::Wait_exit(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Drain closes `from_out_` at end of file, so this loop ends either at end of output or at the
  // deadline.
  while (from_out_ >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    Read_some(static_cast<int>(left.count()));
  }
  if (from_out_ >= 0) {
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
    // Clearing `child_` keeps the destructor from killing and waiting a second time.
    child_ = -1;
    return -1;
  }
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
