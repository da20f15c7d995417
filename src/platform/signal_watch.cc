#include "platform/signal_watch.h"

#include <signal.h>

#include <ctime>

namespace convela {

struct SignalWatch::Saved {
  sigset_t watched;
  sigset_t previous;
};

SignalWatch::SignalWatch() : saved_(new Saved) {
  sigemptyset(&saved_->watched);
  sigaddset(&saved_->watched, SIGINT);
  sigaddset(&saved_->watched, SIGTERM);
  sigaddset(&saved_->watched, SIGHUP);
  sigprocmask(SIG_BLOCK, &saved_->watched, &saved_->previous);
}

SignalWatch::~SignalWatch() {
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
