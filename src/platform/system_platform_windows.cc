#include "platform/system_platform.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/clock_windows.h"
#include "platform/console_windows.h"
#include "platform/control_handler_windows.h"
#include "platform/file_system_windows.h"
#include "platform/io_windows.h"
#include "platform/text_windows.h"

namespace convela {

struct SystemPlatform::Parts {
  ControlHandler control;  // first made, last gone: the console is put back before it goes
  WindowsFileSystem files;
  WindowsClock clock;
  std::unique_ptr<Console> console;  // made when first asked for
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}
SystemPlatform::~SystemPlatform() = default;

Console& SystemPlatform::console() {
  if (!parts_->console) parts_->console = make_windows_console(parts_->control.stop_event());
  return *parts_->console;
}

std::vector<std::string> SystemPlatform::arguments(int, char**) {
  // The arguments as Windows keeps them, in UTF-16: the ANSI ones would lose letters of names.
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8_of_wide(wide[i]));
  LocalFree(wide);
  return arguments;
}

bool SystemPlatform::slash_options() { return true; }

void SystemPlatform::write_output(std::string_view text) { write_all(GetStdHandle(STD_OUTPUT_HANDLE), text); }
void SystemPlatform::write_error(std::string_view text) { write_all(GetStdHandle(STD_ERROR_HANDLE), text); }

void SystemPlatform::wait_in_own_window() {
  // A console shared with a command prompt lists the prompt too.
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  write_error("\nPremere un tasto per chiudere...");
  FlushConsoleInputBuffer(input);
  for (;;) {
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}
FileSystem& SystemPlatform::files() { return parts_->files; }
Clock& SystemPlatform::clock() { return parts_->clock; }

}  // namespace convela
