// The terminal side of the console on a pseudo-terminal: raw mode while the program runs, the
// mode put back on every way out, a lone ESC told from a sequence by 50 ms of silence.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

#include "support/fixed_clock.h"
#include "support/memory_file_system.h"
#include "console/screen_console.h"
#include "platform/terminal_keys_posix.h"
#include "console/vt_display.h"
#include "run/program.h"

namespace convela {
namespace {

class TerminalKeysPosix : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
    ASSERT_EQ(tcgetattr(terminal_, &before_), 0);
  }
  void TearDown() override {
    close(terminal_);
    close(master_);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool mode_as_before() {
    termios now{};
    tcgetattr(terminal_, &now);
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag &&
           now.c_cflag == before_.c_cflag && now.c_lflag == before_.c_lflag &&
           std::memcmp(now.c_cc, before_.c_cc, sizeof now.c_cc) == 0;
  }

  int master_ = -1;
  int terminal_ = -1;
  termios before_{};
  SignalWatch signals_;
};

TEST_F(TerminalKeysPosix, RawWhileReadingAndPutBackAfter) {
  {
    TerminalKeys keys(terminal_, signals_);
    termios raw{};
    tcgetattr(terminal_, &raw);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
    type("a\x03\x1B" "c\x1B[1;5C");
    EXPECT_EQ(keys.next_key(true), Key::character('a'));
    EXPECT_EQ(keys.next_key(true)->code, KeyCode::CtrlBreak);  // Ctrl+C is a byte, not a signal
    EXPECT_EQ(keys.next_key(true)->code, KeyCode::AltC);
    EXPECT_EQ(keys.next_key(true)->code, KeyCode::CtrlRight);
    EXPECT_EQ(keys.next_key(false), std::nullopt);
  }
  EXPECT_TRUE(mode_as_before());
}

// Keys typed before the program takes the terminal (a cataloguer who types the library code while
// the program starts) are kept, a whole line as much as a line not ended yet.
TEST_F(TerminalKeysPosix, KeysTypedAheadAreKept) {
  type("vd\rpn");
  // The terminal has taken the keys in once its first line can be read.
  pollfd typed{terminal_, POLLIN, 0};
  ASSERT_EQ(poll(&typed, 1, 2000), 1);
  TerminalKeys keys(terminal_, signals_);
  type("z");  // typed once the program has the terminal: ends what is read here
  std::vector<Key> read;
  for (std::optional<Key> key = keys.next_key(true); key && *key != Key::character('z');
       key = keys.next_key(true)) {
    read.push_back(*key);
  }
  EXPECT_EQ(read, (std::vector<Key>{Key::character('v'), Key::character('d'), Key{KeyCode::Enter},
                                    Key::character('p'), Key::character('n')}));
}

TEST_F(TerminalKeysPosix, LoneEscAfterSilenceAndSequencesSplitAcrossReads) {
  TerminalKeys keys(terminal_, signals_);
  type("\x1B");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(keys.next_key(true)->code, KeyCode::Esc);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));

  std::thread rest([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    type("5D");
  });
  type("\x1B[1;");
  EXPECT_EQ(keys.next_key(true)->code, KeyCode::CtrlLeft);
  rest.join();
}

class ListingFails : public MemoryFileSystem {
 public:
  std::vector<FolderEntry> list(const std::string&) override {
    throw std::runtime_error("listing failed");
  }
};

TEST_F(TerminalKeysPosix, AnUnexpectedFailurePutsTheTerminalBack) {
  std::string shown, errors;
  ScreenConsole console(30, 80, std::make_unique<TerminalKeys>(terminal_, signals_),
                        std::make_unique<VtDisplay>([&](std::string_view s) { shown += s; },
                                                    [&](std::string_view s) { errors += s; }, 80));
  ListingFails files;
  FixedClock clock(Date{1, 2, 2026});
  Platform platform{console, files, clock};
  type("\r\r");
  EXPECT_EQ(run_program(platform), 1);
  EXPECT_TRUE(mode_as_before());
  EXPECT_EQ(errors, "\nconvela: listing failed\n");
  // The drawing ends by giving the terminal its own colours, autowrap and a visible cursor.
  EXPECT_TRUE(shown.ends_with("\r\n\x1B[0m\x1B[?7h\x1B[?25h")) << shown.substr(shown.size() - 20);
  EXPECT_EQ(shown.find("\x1B[2J"), shown.find("\x1B[?7l") + 5 + 10);
}

TEST_F(TerminalKeysPosix, CancelAtTheFormPutsTheTerminalBack) {
  std::string shown, errors;
  ScreenConsole console(24, 80, std::make_unique<TerminalKeys>(terminal_, signals_),
                        std::make_unique<VtDisplay>([&](std::string_view s) { shown += s; },
                                                    [&](std::string_view s) { errors += s; }, 80));
  MemoryFileSystem files;
  FixedClock clock(Date{1, 2, 2026});
  Platform platform{console, files, clock};
  type("ab\x1B" "C");
  EXPECT_EQ(run_program(platform), 0);
  EXPECT_TRUE(mode_as_before());
  EXPECT_EQ(errors, "\nCancelled at: CONVELA\n");
  EXPECT_EQ(files.log(), std::vector<std::string>{});
}

}  // namespace
}  // namespace convela
