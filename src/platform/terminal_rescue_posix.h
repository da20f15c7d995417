// Puts the terminal back when a signal ends the program: SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
// SIGABRT and the other signals whose default action ends it (besides the stop signals, which
// SignalWatch holds back, and the program's own faults). Its handler gives back the terminal's
// mode, offers the bytes that give back what the drawing changed without ever waiting for a
// terminal that takes nothing, gives the open terminal back the file status flags it had (the
// screen is written in non-blocking mode), then ends the program with that signal's own status.
//
// The handler calls only what POSIX allows a handler to call (tcsetattr, fcntl, write, poll,
// raise). What it puts back is kept where a handler can reach it: the one state of the program
// that lives outside any object, written before the handler is installed and read only by it.
#pragma once

#include <termios.h>

#include <cstddef>
#include <signal.h>
#include <string_view>

namespace convela {

class TerminalRescue {
 public:
  TerminalRescue() = default;
  // Gives the signals back their earlier actions.
  ~TerminalRescue();
  TerminalRescue(const TerminalRescue&) = delete;
  TerminalRescue& operator=(const TerminalRescue&) = delete;

  // The terminal mode, and the bytes written to the terminal, that a signal ending the program
  // puts back; the handler is installed with the first of them. The terminal's file status flags
  // are taken as they are when its bytes are given.
  void rescue_mode(int fd, const termios& mode);
  void rescue_output(int fd, std::string_view bytes);

 private:
  void install();
  static constexpr std::size_t kSignals = 12;
  bool installed_ = false;
  struct sigaction previous_[kSignals] = {};
};

}  // namespace convela
