// Writing to a screen that may stop taking bytes: pieces that never end inside an escape sequence
// or a letter, and bytes offered without ever waiting for a terminal that takes nothing.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "platform/io_posix.h"

namespace convela {
namespace {

TEST(IoPosix, PiecesEndBetweenEscapeSequencesAndLetters) {
  const std::string bytes = "ab\x1B[0;37;40mcd\xC3\xA8" "e\x1B" "7f";
  struct Case {
    size_t from, most, end;
  } const cases[] = {
      {0, 2, 2},    // "ab"
      {0, 3, 2},    // the sequence does not fit: the piece ends before it
      {0, 12, 12},  // "ab" and the whole sequence
      {2, 3, 12},   // a sequence longer than the piece is a piece of its own
      {12, 3, 14},  // "cd", then a letter of two bytes that does not fit
      {12, 4, 16},
      {16, 2, 17},  // "e", then ESC 7 (a two-byte sequence) that does not fit
      {16, 3, 19},
      {19, 9, 20},
  };
  for (const Case& c : cases) EXPECT_EQ(piece_end(bytes, c.from, c.most), c.end) << c.from << " " << c.most;
}

// A pipe nobody reads: the bytes it has no room for are given up within the patience, and the
// descriptor's own mode is given back.
TEST(IoPosix, OfferedBytesNeverWait) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string full(1 << 20, 'x');
  const auto started = std::chrono::steady_clock::now();
  const size_t taken = offer_without_waiting(ends[1], full, 100);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, full.size());
  EXPECT_LT(seconds, 0.5);
  EXPECT_EQ(fcntl(ends[1], F_GETFL) & O_NONBLOCK, 0);
  // Once stopped, a write offers its bytes and gives the descriptor up.
  bool given_up = false;
  const auto again = std::chrono::steady_clock::now();
  write_unless_stopped(ends[1], "\x1B[0m\x1B[?7h", [] { return true; }, given_up);
  EXPECT_TRUE(given_up);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count(), 0.5);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace convela
