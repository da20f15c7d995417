#include "platform/signal_watch.h"

#include <signal.h>

#include <ctime>

namespace convela {

struct SignalWatch::Saved {
  sigset_t watched;
  sigset_t previous;
  struct sigaction previous_pipe;
  struct sigaction previous_file_size;
};

SignalWatch::SignalWatch() : saved_(new Saved) {
  sigemptyset(&saved_->watched);
  sigaddset(&saved_->watched, SIGINT);
  sigaddset(&saved_->watched, SIGTERM);
  sigaddset(&saved_->watched, SIGHUP);
  sigprocmask(SIG_BLOCK, &saved_->watched, &saved_->previous);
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
  delete saved_;
}

bool SignalWatch::stop_requested() {
  if (stopped_) return true;
  const timespec no_wait {0, 0};
  if (sigtimedwait(&saved_->watched, nullptr, &no_wait) > 0) stopped_ = true;
  return stopped_;
}

}  // namespace convela
