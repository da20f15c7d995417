#include "platform/signal_watch_posix.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <iterator>

namespace convela {

struct SignalWatch::Saved {
  sigset_t watched;    // the stop signals
  sigset_t suspend;    // SIGTSTP
  sigset_t redraw;     // SIGWINCH, SIGCONT
  sigset_t blocked;    // all of them
  sigset_t previous;
  struct sigaction previous_pipe;
  struct sigaction previous_file_size;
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
  sigaction(SIGXFSZ, &saved_->previous_file_size, nullptr);
  sigaction(SIGPIPE, &saved_->previous_pipe, nullptr);
  sigprocmask(SIG_SETMASK, &saved_->previous, nullptr);
}

void SignalWatch::rescue_terminal_mode(int fd, const termios& mode) { rescue_.rescue_mode(fd, mode); }

void SignalWatch::rescue_terminal_output(int fd, std::string_view bytes) { rescue_.rescue_output(fd, bytes); }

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
