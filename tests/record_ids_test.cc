// The records written so far, by their 001: every copy finds the place of the first, past the
// room made at the start too.
#include <gtest/gtest.h>

#include <string>

#include "run/record_ids.h"

namespace convela {
namespace {

TEST(RecordIds, EachCopyFindsTheFirstPlaceWhateverTheRunsSize) {
  RecordIds ids;
  constexpr long long kBooks = 3 * RecordIds::kRoomFor + 7;
  for (long long n = 1; n <= kBooks; ++n) {
    ASSERT_EQ(ids.earlier("IT\\ICCU\\ANA\\" + std::to_string(n), RecordPlace{n, 0}).file, 0) << n;
  }
  for (long long n = kBooks; n >= 1; --n) {
    const RecordPlace first = ids.earlier("IT\\ICCU\\ANA\\" + std::to_string(n), RecordPlace{kBooks + n, 2});
    ASSERT_EQ(first.file, n);
    ASSERT_EQ(first.record, 0);
  }
  // An empty 001 never matches, and is never kept.
  EXPECT_EQ(ids.earlier("", RecordPlace{1, 1}).file, 0);
  EXPECT_EQ(ids.earlier("", RecordPlace{2, 1}).file, 0);
  // A 001 that is a prefix of another is another book.
  EXPECT_EQ(ids.earlier("IT\\ICCU\\ANA\\", RecordPlace{9, 0}).file, 0);
}

}  // namespace
}  // namespace convela
