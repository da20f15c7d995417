#include "platform/console_posix.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "console/plain_display.h"
#include "console/screen_console.h"
#include "console/stream_keys.h"
#include "console/vt_display.h"
#include "console/vt_sequences.h"
#include "platform/descriptor_bytes_posix.h"
#include "platform/io_posix.h"
#include "platform/terminal_keys_posix.h"

namespace convela {

std::unique_ptr<Console> make_posix_console(SignalWatch& signals) {
  std::unique_ptr<KeySource> keys;
  if (isatty(STDIN_FILENO)) {
    keys = std::make_unique<TerminalKeys>(STDIN_FILENO, signals);
  } else {
    keys = std::make_unique<StreamKeys>(std::make_unique<DescriptorBytes>(STDIN_FILENO, signals));
  }
  // A screen that nobody reads (a pipe) must not keep a stop signal from ending the program: what
  // may block is written a little at a time, and given up once a stop has come. A file never
  // blocks, and is written at once.
  const auto writer = [&signals](int fd) -> ByteWriter {
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
      return [fd](std::string_view bytes) { write_all(fd, bytes); };
    }
    auto given_up = std::make_shared<bool>(false);
    return [fd, &signals, given_up](std::string_view bytes) {
      write_unless_stopped(fd, bytes, [&signals] { return signals.stop_requested(); }, *given_up);
    };
  };
  const ByteWriter out = writer(STDOUT_FILENO);
  const ByteWriter err = writer(STDERR_FILENO);
  int rows = ScreenConsole::kDefaultRows;
  int cols = ScreenConsole::kDefaultCols;
  std::unique_ptr<Display> display;
  if (isatty(STDOUT_FILENO)) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows = size.ws_row;
      cols = size.ws_col;
    }
    display = std::make_unique<VtDisplay>(out, err, cols, isatty(STDERR_FILENO) != 0);
    // A signal that ends the program gives back what the drawing changed.
    signals.rescue_terminal_output(STDOUT_FILENO, vt::kTerminalAsFound);
    cols = std::max(cols, ScreenConsole::kNarrowestCols);
  } else {
    display = std::make_unique<PlainDisplay>(out, err);
  }
  return std::make_unique<ScreenConsole>(rows, cols, std::move(keys), std::move(display));
}

}  // namespace convela
