#pragma once

#include <memory>

namespace convela {

// Holds back SIGINT, SIGTERM and SIGHUP for the life of the object, so that they end the run like
// the cancel keys, at the next look at the keyboard, with the terminal put back first; holds back
// SIGTSTP, SIGWINCH and SIGCONT likewise, so that the console suspends and redraws; and ignores
// SIGPIPE (a closed standard output) and SIGXFSZ (a file-size limit: the write fails) meanwhile.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // True once one of the signals has arrived.
  bool stop_requested();
  // True when SIGTSTP (suspend) has arrived since the last look.
  bool suspend_requested();
  // True when the terminal was resized (SIGWINCH) or the program continued (SIGCONT) since the
  // last look.
  bool redraw_requested();

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
  bool stopped_ = false;
};

}  // namespace convela
