#include "platform/signal_watch_posix.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <iterator>

namespace convela {

namespace {

// What a signal that ends the program puts back first. A handler can reach nothing else: this is
// the one state kept outside any object, written before the handlers are installed and read only
// by them.
struct Rescue {
  volatile sig_atomic_t mode_set = 0;
  int mode_fd = -1;
  termios mode{};
  volatile sig_atomic_t output_set = 0;
  int output_fd = -1;
  char output[64] = {};
  size_t output_length = 0;
};
Rescue rescue;

// The signals whose default action ends the program, besides the stop signals held back and the
// program's own faults.
constexpr int kEndingSignals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGABRT, SIGVTALRM,
                                  SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSYS,  SIGTRAP};

extern "C" void put_terminal_back(int signal) {
  if (rescue.mode_set) tcsetattr(rescue.mode_fd, TCSANOW, &rescue.mode);
  if (rescue.output_set) {
    const ssize_t written = write(rescue.output_fd, rescue.output, rescue.output_length);
    (void)written;
  }
  // The signal's own end: its default action, taken at once (the handler resets itself and the
  // signal is not blocked while it runs).
  raise(signal);
}

}  // namespace

struct SignalWatch::Saved {
  sigset_t watched;    // the stop signals
  sigset_t suspend;    // SIGTSTP
  sigset_t redraw;     // SIGWINCH, SIGCONT
  sigset_t blocked;    // all of them
  sigset_t previous;
  struct sigaction previous_pipe;
  struct sigaction previous_file_size;
  bool rescuing = false;
  struct sigaction previous_ending[std::size(kEndingSignals)];
};

SignalWatch::SignalWatch() : saved_(std::make_unique<Saved>()) {
  sigemptyset(&saved_->watched);
  sigaddset(&saved_->watched, SIGINT);
  sigaddset(&saved_->watched, SIGTERM);
  sigaddset(&saved_->watched, SIGHUP);
  sigemptyset(&saved_->suspend);
  sigaddset(&saved_->suspend, SIGTSTP);
  sigemptyset(&saved_->redraw);
  sigaddset(&saved_->redraw, SIGWINCH);
  sigaddset(&saved_->redraw, SIGCONT);
  saved_->blocked = saved_->watched;
  sigaddset(&saved_->blocked, SIGTSTP);
  sigaddset(&saved_->blocked, SIGWINCH);
  sigaddset(&saved_->blocked, SIGCONT);
  sigprocmask(SIG_BLOCK, &saved_->blocked, &saved_->previous);
  // A closed standard output must not stop the conversion: writes to it just fail.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved_->previous_pipe);
  // A file-size limit makes the write that passes it fail, like a full disk: the run cuts the
  // output back to whole records and goes on, instead of ending half-way through a record.
  sigaction(SIGXFSZ, &ignore, &saved_->previous_file_size);
}

SignalWatch::~SignalWatch() {
  if (saved_->rescuing) {
    for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
      sigaction(kEndingSignals[k], &saved_->previous_ending[k], nullptr);
    }
    rescue.mode_set = 0;
    rescue.output_set = 0;
  }
  sigaction(SIGXFSZ, &saved_->previous_file_size, nullptr);
  sigaction(SIGPIPE, &saved_->previous_pipe, nullptr);
  sigprocmask(SIG_SETMASK, &saved_->previous, nullptr);
}

void SignalWatch::rescue_terminal_mode(int fd, const termios& mode) {
  rescue.mode_set = 0;
  rescue.mode_fd = fd;
  rescue.mode = mode;
  rescue.mode_set = 1;
  install_rescue();
}

void SignalWatch::rescue_terminal_output(int fd, std::string_view bytes) {
  rescue.output_set = 0;
  rescue.output_fd = fd;
  rescue.output_length = std::min(bytes.size(), sizeof rescue.output);
  std::copy_n(bytes.data(), rescue.output_length, rescue.output);
  rescue.output_set = 1;
  install_rescue();
}

void SignalWatch::install_rescue() {
  if (saved_->rescuing) return;
  saved_->rescuing = true;
  struct sigaction action {};
  action.sa_handler = put_terminal_back;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    struct sigaction& previous = saved_->previous_ending[k];
    sigaction(kEndingSignals[k], nullptr, &previous);
    // A signal ignored when the program started stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(kEndingSignals[k], &action, nullptr);
  }
}

namespace {

// Takes one pending signal of the set, without waiting.
bool arrived(const sigset_t& set) {
  const timespec no_wait {0, 0};
  return sigtimedwait(&set, nullptr, &no_wait) > 0;
}

}  // namespace

bool SignalWatch::stop_requested() {
  if (!stopped_ && arrived(saved_->watched)) stopped_ = true;
  return stopped_;
}

bool SignalWatch::suspend_requested() { return arrived(saved_->suspend); }

bool SignalWatch::redraw_requested() {
  bool any = false;
  while (arrived(saved_->redraw)) any = true;
  return any;
}

}  // namespace convela
