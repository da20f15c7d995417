// The built program at its hard ends: the terminal closed at the form, a stop signal while nobody
// reads the screen, and a signal that ends the program with the terminal in raw mode.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/program_run.h"

namespace convela {
namespace {

using Clock = std::chrono::steady_clock;
using testing::write_file;

class HardEnds : public testing::ProgramRun {
 protected:
  // The program in a new pseudo-terminal of 80 x 30, in the folder. When the terminal goes away
  // the kernel sends SIGHUP to the session's leader only: `under_a_shell` starts the program from a
  // shell that leads the session and ignores the signal, so that only the terminal's end of input
  // can tell the program the terminal is gone.
  pid_t start_in_terminal(bool under_a_shell = false) {
    return start_in_terminal_by(under_a_shell ? "trap '' HUP; \"$0\"; exit $?" : "");
  }
  // The same, started by the shell `script` (in which "$0" is the program) when it is not empty.
  pid_t start_in_terminal_by(const std::string& script) {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 80;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(120);
      if (!script.empty()) {
        execl("/bin/sh", "sh", "-c", script.c_str(), CONVELA_BINARY, static_cast<char*>(nullptr));
      } else {
        execl(CONVELA_BINARY, CONVELA_BINARY, static_cast<char*>(nullptr));
      }
      _exit(121);
    }
    return pid;
  }
  // Reads the terminal until `text` shows, for at most ten seconds.
  bool wait_for(const std::string& text) {
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return false;
        shown.append(buffer, static_cast<size_t>(n));
        if (shown.find(text) != std::string::npos) return true;
      }
    }
    return false;
  }
  // Waits for the program to end, for at most `seconds`; its wait status, or -1 (then it is
  // killed).
  static int ended_within(pid_t pid, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (Clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }

  int master = -1;
  std::string shown;
};

// Closing the terminal window at the form is a cancel: the earlier run's files stay as they are,
// and no run starts with what was typed, whether the terminal's end of input or the hang-up signal
// tells the program.
TEST_F(HardEnds, TerminalClosedAtTheFormTouchesNothing) {
  for (const bool under_a_shell : {true, false}) {
    add("scheda.mrc", testing::sample(testing::kSample1));
    write_file(dir / "000.ISO", "old");
    write_file(dir / "REPORT.TXT", "old report");
    shown.clear();
    const pid_t pid = start_in_terminal(under_a_shell);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_for("OPZIONE")) << shown;
    ASSERT_EQ(write(master, "vdpn", 4), 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    close(master);
    const int status = ended_within(pid, 5);
    ASSERT_NE(status, -1) << "the program did not end when its terminal went away";
    EXPECT_EQ(file("000.ISO"), "old") << under_a_shell;
    EXPECT_EQ(file("REPORT.TXT"), "old report") << under_a_shell;
  }
}

// SIGTERM ends the program within a second even while its screen goes to a pipe nobody reads;
// the report holds whole lines only.
TEST_F(HardEnds, StopSignalWhileNobodyReadsTheScreen) {
  const std::string record = testing::sample(testing::kSample1);
  for (int i = 0; i < 3000; ++i) add("scheda-con-un-nome-lungo-" + std::to_string(i) + ".mrc", testing::numbered(record, i));
  int screen[2];
  ASSERT_EQ(pipe(screen), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int none = open("/dev/null", O_RDONLY);
    const int errors = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(none, STDIN_FILENO);
    dup2(screen[1], STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    close(screen[0]);
    execl(CONVELA_BINARY, CONVELA_BINARY, static_cast<char*>(nullptr));
    _exit(121);
  }
  close(screen[1]);
  // The pipe fills at once: 3000 progress lines are far more than it holds.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the run ended although nobody read its screen";
  const auto sent = Clock::now();
  kill(pid, SIGTERM);
  const int status = ended_within(pid, 5);
  const double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
  close(screen[0]);
  ASSERT_NE(status, -1) << "SIGTERM did not end the program";
  EXPECT_LT(seconds, 1.0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(file("err").find("Cancelled at: CONVELA"), std::string::npos) << file("err");
  const std::string report = file("REPORT.TXT");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
}

// Any other signal that ends the program (SIGQUIT here) puts the terminal back first: its mode as
// it was found, and the cursor shown.
TEST_F(HardEnds, EndingSignalPutsTheTerminalBack) {
  add("scheda.mrc", testing::sample(testing::kSample1));
  const pid_t pid = start_in_terminal();
  ASSERT_GT(pid, 0);
  termios before{};
  ASSERT_TRUE(wait_for("OPZIONE")) << shown;
  // The slave's mode seen from the master side: raw while the form waits.
  termios raw{};
  ASSERT_EQ(tcgetattr(master, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON), 0u);
  kill(pid, SIGQUIT);
  const int status = ended_within(pid, 5);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGQUIT);
  ASSERT_EQ(tcgetattr(master, &before), 0);
  EXPECT_EQ(before.c_lflag & (ECHO | ICANON | ISIG), static_cast<tcflag_t>(ECHO | ICANON | ISIG));
  EXPECT_NE(before.c_iflag & ICRNL, 0u);
  EXPECT_NE(before.c_oflag & OPOST, 0u);
  wait_for("\x1B[?25h");
  EXPECT_NE(shown.rfind("\x1B[?25h"), std::string::npos);
  close(master);
}

// A signal handled by the rescue (SIGQUIT here) while the terminal takes nothing (its output
// stopped, as by Ctrl+S): the terminal is offered its bytes, and the program ends within a second
// with the signal's own status instead of waiting for ever.
TEST_F(HardEnds, EndingSignalWhileTheTerminalTakesNothing) {
  add("scheda.mrc", testing::sample(testing::kSample1));
  const pid_t pid = start_in_terminal();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(wait_for("OPZIONE")) << shown;
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(tcflow(terminal, TCOOFF), 0);
  const auto sent = Clock::now();
  kill(pid, SIGQUIT);
  const int status = ended_within(pid, 5);
  const double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
  tcflow(terminal, TCOON);
  close(terminal);
  ASSERT_NE(status, -1) << "SIGQUIT did not end the program";
  EXPECT_LT(seconds, 1.0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGQUIT);
  close(master);
}

// SIGTERM during a run on a terminal that reads one byte every 100 ms: the screen's bytes not yet
// taken are given up between two escape sequences, and the terminal is given back its mode, its
// autowrap and its own colours.
TEST_F(HardEnds, StopSignalOnASlowTerminalPutsItBack) {
  const std::string record = testing::sample(testing::kSample1);
  for (int i = 0; i < 20000; ++i) add("scheda-" + std::to_string(i) + ".mrc", testing::numbered(record, i));
  const pid_t pid = start_in_terminal();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(wait_for("OPZIONE")) << shown;
  ASSERT_EQ(write(master, "vdpn\r\r", 6), 6);
  // The terminal turns slow: a byte every 100 ms, while the run draws its progress lines.
  const auto read_one = [&] {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) return false;
    char byte;
    if (read(master, &byte, 1) != 1) return false;
    shown += byte;
    return true;
  };
  for (int i = 0; i < 40; ++i) {
    read_one();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the run ended before the signal";
  kill(pid, SIGTERM);
  int status = -1;
  for (int i = 0; i < 100 && status == -1; ++i) {
    read_one();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) == pid) status = s;
  }
  if (status == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ASSERT_NE(status, -1) << "SIGTERM did not end the program";
  // The rest of what the terminal was given, read at once.
  while (read_one()) {
  }
  termios mode{};
  ASSERT_EQ(tcgetattr(master, &mode), 0);
  EXPECT_EQ(mode.c_lflag & (ECHO | ICANON | ISIG), static_cast<tcflag_t>(ECHO | ICANON | ISIG));
  // Autowrap back on after the last time it was turned off, the terminal's own colours last.
  const size_t off = shown.rfind("\x1B[?7l");
  const size_t back = shown.rfind("\x1B[0m\x1B[?7h\x1B[?25h");
  ASSERT_NE(back, std::string::npos) << "the bytes that put the terminal back never came: ..."
                                     << ::testing::PrintToString(shown.substr(shown.size() > 300 ? shown.size() - 300 : 0));
  EXPECT_TRUE(off == std::string::npos || off < back);
  EXPECT_EQ(shown.find("\x1B[", back + 1) , shown.find("\x1B[?7h", back));
  close(master);
}

// A signal handled by the rescue (SIGQUIT, SIGUSR1) while the run writes to a terminal that takes
// nothing: the screen is written in non-blocking mode, and the open terminal, which the shell
// shares, gets its blocking mode back, or the next program to write there would fail.
TEST_F(HardEnds, EndingSignalOnAStalledTerminalGivesItsFlagsBack) {
  const std::string record = testing::sample(testing::kSample1);
  for (int i = 0; i < 20000; ++i) add("scheda-" + std::to_string(i) + ".mrc", testing::numbered(record, i));
  for (const int signal : {SIGQUIT, SIGUSR1}) {
    std::filesystem::remove(dir / "flags");
    for (const char* output : {"000.ISO", "REPORT.TXT", "ELENCO.CSV"}) std::filesystem::remove(dir / output);
    // The shell, after the program, notes the flags of the terminal it shares with it (its
    // standard input, the same open terminal as the program's screen).
    const pid_t pid = start_in_terminal_by("\"$0\"; grep ^flags /proc/$$/fdinfo/0 > flags");
    ASSERT_GT(pid, 0);
    shown.clear();
    ASSERT_TRUE(wait_for("OPZIONE")) << shown;
    ASSERT_EQ(write(master, "vdpn\r\r", 6), 6);
    ASSERT_TRUE(wait_for("elaborazione"));
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(tcflow(terminal, TCOOFF), 0);
    // The program is the shell's child.
    std::string children;
    {
      std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
      std::getline(list, children);
    }
    ASSERT_FALSE(children.empty()) << "the program is not running";
    const pid_t program = static_cast<pid_t>(std::stol(children));
    // Once the terminal's queue is full, the run waits to write its screen in non-blocking mode.
    const auto blocked = [&] {
      std::ifstream info("/proc/" + std::to_string(program) + "/fdinfo/1");
      std::string line;
      while (std::getline(info, line)) {
        if (line.rfind("flags:", 0) == 0) return (std::stoul(line.substr(6), nullptr, 8) & O_NONBLOCK) != 0;
      }
      return false;
    };
    bool waiting_to_write = false;
    for (const auto until = Clock::now() + std::chrono::seconds(10); !waiting_to_write && Clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      waiting_to_write = blocked() && (std::this_thread::sleep_for(std::chrono::milliseconds(200)), blocked());
    }
    ASSERT_TRUE(waiting_to_write) << "the run never waited for the terminal";
    ASSERT_EQ(kill(program, signal), 0);
    // The program ends (the shell, which may say so on the stalled terminal, is let go after).
    const auto ended = [&] {
      std::ifstream stat("/proc/" + std::to_string(program) + "/stat");
      std::string line;
      if (!std::getline(stat, line)) return true;
      const size_t state = line.rfind(") ");
      return state != std::string::npos && line[state + 2] == 'Z';
    };
    for (const auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until && !ended();) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(ended()) << "signal " << signal << " did not end the program";
    tcflow(terminal, TCOON);
    close(terminal);
    // What the terminal holds is read, so that the shell can end.
    for (const auto drained = Clock::now() + std::chrono::seconds(5); Clock::now() < drained;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) break;
      char buffer[4096];
      if (read(master, buffer, sizeof buffer) <= 0) break;
    }
    const int status = ended_within(pid, 10);
    close(master);
    ASSERT_NE(status, -1) << signal;
    std::string flags = file("flags");
    ASSERT_EQ(flags.rfind("flags:", 0), 0u) << flags;
    const unsigned long value = std::stoul(flags.substr(6), nullptr, 8);
    EXPECT_EQ(value & O_NONBLOCK, 0u) << "after signal " << signal << ": " << flags;
  }
}

}  // namespace
}  // namespace convela
