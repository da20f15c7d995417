// How fast CONVELA converts: records through AREE alone, and whole runs over a generated corpus on
// the in-memory platform (file list, reading, length check, conversion, report, the look at the
// keyboard between files). The records are shaped like real downloads (made from the real ones in
// tests/data/unimarc); "synthetic" takes the synthetic corpus. Usage: convela_bench [FILES] [synthetic]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "console/plain_display.h"
#include "console/stream_keys.h"
#include "corpus.h"
#include "real_corpus.h"
#include "platform/descriptor_bytes_posix.h"
#include "record/aree.h"
#include "run/convela.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace convela;
  const std::size_t files = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
  const bool synthetic = argc > 2 && std::string(argv[2]) == "synthetic";
  const std::vector<std::string> originals =
      synthetic ? std::vector<std::string>() : corpus::records_in(CONVELA_REAL_RECORDS);
  const auto corpus = synthetic ? corpus::generate(files, 42)
                                : corpus::generate_like(originals, files, 42);

  for (const char* option : {" ", "0"}) {
    const ConversionSettings settings{"VDPN", target_of(option)};
    std::string out;
    RecordVariables rec;
    const auto start = std::chrono::steady_clock::now();
    std::size_t bytes = 0;
    for (const auto& file : corpus) {
      out.clear();
      AREE(file.bytes, settings, rec, out);
      bytes += file.bytes.size();
    }
    const double s = seconds_since(start);
    std::printf("AREE, option '%s': %zu records, %.1f MB in %.3f s: %.0f records/s\n", option,
                files, bytes / 1e6, s, files / s);
  }

  MemoryFileSystem fs;
  for (const auto& file : corpus) fs.add_file("UNIMARC", file.name, file.bytes);
  MemoryConsole console(25, 80, {Key::character('v'), Key{KeyCode::Enter, 0}, Key::character('0')});
  FixedClock clock(Date{14, 12, 2026});
  Platform platform{console, fs, clock};
  RunVariables run;
  const auto start = std::chrono::steady_clock::now();
  CONVELA(run, platform);
  const double s = seconds_since(start);
  std::printf("whole run: %zu files in %.3f s: %.0f files/s (%lld records written)\n", files, s,
              files / s, run.TOTMARC);

  // The look at the keyboard between two files, on a real (empty, open) pipe.
  int pipe_fds[2];
  if (pipe(pipe_fds) == 0) {
    SignalWatch signals;
    ScreenConsole keyboard(25, 80, std::make_unique<StreamKeys>(std::make_unique<DescriptorBytes>(pipe_fds[0], signals)),
                           std::make_unique<PlainDisplay>([](std::string_view) {},
                                                          [](std::string_view) {}));
    constexpr int kLooks = 200000;
    const auto look_start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLooks; ++i) {
      if (keyboard.cancel_requested()) break;
    }
    std::printf("look at the keyboard: %.0f ns each\n", seconds_since(look_start) * 1e9 / kLooks);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
  }
  return 0;
}
