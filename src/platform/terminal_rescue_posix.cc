#include "platform/terminal_rescue_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "platform/io_posix.h"

namespace convela {

namespace {

struct Rescue {
  volatile sig_atomic_t mode_set = 0;
  int mode_fd = -1;
  termios mode{};
  volatile sig_atomic_t output_set = 0;
  int output_fd = -1;
  char output[64] = {};
  size_t output_length = 0;
  int output_flags = -1;  // the open terminal's file status flags as found (-1: unknown)
};
Rescue rescue;

constexpr int kEndingSignals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGABRT, SIGVTALRM,
                                  SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSYS,  SIGTRAP};

// How long a terminal that takes nothing may keep the signal's end waiting.
constexpr int kPatience = 100;  // milliseconds

extern "C" void put_terminal_back(int signal) {
  const int saved_errno = errno;
  if (rescue.mode_set) tcsetattr(rescue.mode_fd, TCSANOW, &rescue.mode);
  if (rescue.output_set) {
    offer_without_waiting(rescue.output_fd, std::string_view(rescue.output, rescue.output_length), kPatience);
    // The signal may have come while the screen was written in non-blocking mode: the open
    // terminal, which the shell shares, gets its own flags back, or the next program to write
    // there would fail.
    if (rescue.output_flags >= 0) fcntl(rescue.output_fd, F_SETFL, rescue.output_flags);
  }
  errno = saved_errno;
  // The signal's own end: its default action, taken at once (the handler resets itself and the
  // signal is not blocked while it runs).
  raise(signal);
}

}  // namespace

static_assert(std::size(kEndingSignals) == 12, "one earlier action kept for each signal");

TerminalRescue::~TerminalRescue() {
  if (!installed_) return;
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) sigaction(kEndingSignals[k], &previous_[k], nullptr);
  rescue.mode_set = 0;
  rescue.output_set = 0;
}

void TerminalRescue::rescue_mode(int fd, const termios& mode) {
  rescue.mode_set = 0;
  rescue.mode_fd = fd;
  rescue.mode = mode;
  rescue.mode_set = 1;
  install();
}

void TerminalRescue::rescue_output(int fd, std::string_view bytes) {
  rescue.output_set = 0;
  rescue.output_fd = fd;
  rescue.output_flags = fcntl(fd, F_GETFL);
  rescue.output_length = std::min(bytes.size(), sizeof rescue.output);
  std::copy_n(bytes.data(), rescue.output_length, rescue.output);
  rescue.output_set = 1;
  install();
}

void TerminalRescue::install() {
  if (installed_) return;
  installed_ = true;
  struct sigaction action {};
  action.sa_handler = put_terminal_back;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    sigaction(kEndingSignals[k], nullptr, &previous_[k]);
    // A signal ignored when the program started stays ignored.
    if (previous_[k].sa_handler == SIG_IGN) continue;
    sigaction(kEndingSignals[k], &action, nullptr);
  }
}

}  // namespace convela
