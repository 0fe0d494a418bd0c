#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "protocol/platform.h"

int Platform_read(char* into, int size) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, into, static_cast<std::size_t>(size));
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && errno == EINTR) continue;
    return 0;
  }
}

void Platform_prepare_poll() {}

bool Platform_input_pending() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&fd, 1, 0);
  // A hang-up or an error also counts: the next read returns at once.
  return ready > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void Platform_prepare_output() {}
