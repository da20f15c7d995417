#pragma once

#include <termios.h>

#include <memory>
#include <string_view>

#include "platform/terminal_rescue_posix.h"

namespace convela {

// Holds back SIGINT, SIGTERM and SIGHUP for the life of the object, so that they end the run like
// the cancel keys, at the next look at the keyboard, with the terminal put back first; holds back
// SIGTSTP, SIGWINCH and SIGCONT likewise, so that the console suspends and redraws; and ignores
// SIGPIPE (a closed standard output) and SIGXFSZ (a file-size limit: the write fails) meanwhile.
//
// Every other signal that ends a program (SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGABRT, ...) still
// ends it, with that signal's own status, but once a terminal is to be rescued it is put back
// first (TerminalRescue). Faults of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL) and the
// real-time signals are left as they are.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // True once one of the stop signals has arrived.
  bool stop_requested();
  // The terminal mode and the given-back sequence that a signal ending the program puts back.
  void rescue_terminal_mode(int fd, const termios& mode);
  void rescue_terminal_output(int fd, std::string_view bytes);
  // True when SIGTSTP (suspend) has arrived since the last look.
  bool suspend_requested();
  // True when the terminal was resized (SIGWINCH) or the program continued (SIGCONT) since the
  // last look.
  bool redraw_requested();

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
  TerminalRescue rescue_;
  bool stopped_ = false;
};

}  // namespace convela
