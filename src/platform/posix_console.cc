/*
 * Builds a console that reads keys as a byte stream from standard input and prints through a plain
 * display, with a fixed screen size, since no terminal is asked for its own.
 */
#include "platform/posix_console.h"

#include <unistd.h>

#include "platform/plain_display.h"
#include "platform/posix_io.h"
#include "platform/screen_console.h"
#include "platform/stream_keys.h"

namespace convela {

namespace {
// The screen size when it cannot be read from a terminal.
constexpr int kDefaultRows = 25;
constexpr int kDefaultCols = 80;
}  // namespace

std::unique_ptr<Console> make_posix_console(SignalWatch& signals) {
  // The key source keeps a reference to `signals`, which must therefore outlive the returned
  // console.
  std::unique_ptr<KeySource> keys = std::make_unique<StreamKeys>(STDIN_FILENO, signals);
  std::unique_ptr<Display> display = std::make_unique<PlainDisplay>(
      [](std::string_view bytes) { write_all(STDOUT_FILENO, bytes); },
      [](std::string_view bytes) { write_all(STDERR_FILENO, bytes); });
  return std::make_unique<ScreenConsole>(kDefaultRows, kDefaultCols, std::move(keys),
                                         std::move(display));
}

}  // namespace convela
