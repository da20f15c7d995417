#include "platform/console_posix.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "console/plain_display.h"
#include "console/screen_console.h"
#include "console/stream_keys.h"
#include "console/vt_display.h"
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
  const ByteWriter out = [](std::string_view bytes) { write_all(STDOUT_FILENO, bytes); };
  const ByteWriter err = [](std::string_view bytes) { write_all(STDERR_FILENO, bytes); };
  int rows = ScreenConsole::kDefaultRows;
  int cols = ScreenConsole::kDefaultCols;
  std::unique_ptr<Display> display;
  if (isatty(STDOUT_FILENO)) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows = size.ws_row;
      cols = size.ws_col;
    }
    display = std::make_unique<VtDisplay>(out, err, cols);
    cols = std::max(cols, ScreenConsole::kNarrowestCols);
  } else {
    display = std::make_unique<PlainDisplay>(out, err);
  }
  return std::make_unique<ScreenConsole>(rows, cols, std::move(keys), std::move(display));
}

}  // namespace convela
