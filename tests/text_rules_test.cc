#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "text/blank.h"
#include "text/byte_scan.h"
#include "text/utf8.h"
#include "text/number_text.h"
#include "text/numeric.h"
#include "text/position.h"
#include "support/whole_text_replace.h"
#include "text/slice.h"
#include "text/trim.h"
#include "text/upper_case.h"

namespace convela {
namespace {

TEST(SliceRule, PositionsAndLengths) {
  struct Case {
    const char* t;
    long long p, n;
    const char* expected;
  } cases[] = {
      {"abcdef", 1, 3, "abc"},   {"abcdef", 2, 2, "bc"},     {"abcdef", 0, 2, "ab"},
      {"abcdef", -3, 3, "def"},  {"abcdef", -2, 5, "ef"},    {"abcdef", -10, 2, "ab"},
      {"abcdef", 6, 1, "f"},     {"abcdef", 7, 1, ""},       {"abcdef", 4, 100, "def"},
      {"abcdef", 1, 0, ""},      {"abcdef", 1, -1, ""},      {"", 1, 3, ""},
      {"", 0, 3, ""},            {"abcdef", -6, 1, "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slice(c.t, c.p, c.n), c.expected) << c.t << " p=" << c.p << " n=" << c.n;
  }
  EXPECT_EQ(from_position("abcdef", 5), "ef");
  EXPECT_EQ(from_position("abcdef", 0), "abcdef");
}

TEST(PositionRule, FirstOccurrenceFromTheLeft) {
  EXPECT_EQ(position("b", "abcb"), 2);
  EXPECT_EQ(position("cb", "abcb"), 3);
  EXPECT_EQ(position("x", "abc"), 0);
  EXPECT_EQ(position("", "abc"), 0);
  EXPECT_EQ(position("abcd", "abc"), 0);
  EXPECT_EQ(position("abc", "abc"), 1);
}

TEST(TrimRules, WhichBytesGoWhere) {
  EXPECT_EQ(trimmed(" \t\r\nab \t "), "ab \t");
  EXPECT_EQ(trimmed("  ab\x1E"), "ab\x1E");
  EXPECT_EQ(trimmed("ab\x1E  "), "ab\x1E");
  EXPECT_EQ(trimmed("   "), "");
  EXPECT_EQ(left_trimmed(" \nab  "), "ab  ");
  EXPECT_EQ(trailing_blanks_removed(" ab\t  "), " ab\t");
  EXPECT_EQ(trailing_blanks_removed("\x1E\x1D  "), "\x1E\x1D");
}

TEST(NumericRule, ReadsUpToTheFirstOtherByte) {
  struct Case {
    const char* t;
    double expected;
  } cases[] = {
      {"00123", 123}, {"  12", 12},   {"12a", 12},      {"", 0},       {"abc", 0},
      {"\t\r\n7", 7}, {"-5", -5},     {"+5", 5},        {"12.5", 12.5}, {"1.2.3", 1.2},
      {"12a4", 12},   {"  109", 109}, {".5", 0.5},      {"- 5", 0},    {"00000", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(numeric_value(c.t), c.expected) << c.t;
}

// Five bytes from a place, read at once where they are five digits: the same value as the
// numeric rule over the same slice, for every text and place, the short ones included.
TEST(NumericRule, FiveBytesFromAPlaceAsTheRuleReadsThem) {
  const std::string texts[] = {"0012345678", "01234", "0123", "12 45", " 1234", "-1234", "12.34",
                               "1234a", "9999999", "", "7", "00000", "/0123", "0123:"};
  for (const std::string& t : texts) {
    for (size_t at = 0; at <= t.size() + 1; ++at) {
      EXPECT_DOUBLE_EQ(numeric_value_of_five(t, at), numeric_value(slice_view(t, static_cast<long long>(at) + 1, 5)))
          << '"' << t << "\" from " << at;
    }
  }
}

TEST(UpperCaseRule, OnlyAsciiLettersChange) {
  EXPECT_EQ(upper_cased("abz AZ 09 \xC3\xA8"), "ABZ AZ 09 \xC3\xA8");
  EXPECT_EQ(upper_cased("\xE0\xFF{"), "\xE0\xFF{");
}

TEST(ReplaceRule, LeftToRightWithoutOverlapOrRescan) {
  EXPECT_EQ(replace_every("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replace_every("abab", "ab", "abab"), "abababab");
  EXPECT_EQ(replace_every("x", "xy", "z"), "x");
  EXPECT_EQ(replace_every("AbA", "a", "z"), "AbA");
  EXPECT_EQ(replace_every("a.b.c", ".", ""), "abc");
  EXPECT_EQ(replace_first("a.b.c", ".", "-"), "a-b.c");
  EXPECT_EQ(replace_first("abc", "x", "-"), "abc");
}

TEST(BlankRule, UnsetAndWhiteTextsAreBlank) {
  EXPECT_TRUE(is_blank(""));
  EXPECT_TRUE(is_blank(" \t\r\n"));
  EXPECT_FALSE(is_blank("\x1E"));
  EXPECT_FALSE(is_blank("  a"));
}

TEST(NumberToText, DecimalTenCharactersAndDigits) {
  EXPECT_EQ(in_decimal(0), "0");
  EXPECT_EQ(in_decimal(1523), "1523");
  EXPECT_EQ(in_ten_characters(1523), "      1523");
  EXPECT_EQ(in_ten_characters(1), "         1");
  EXPECT_EQ(in_ten_characters(12345678901LL), "12345678901");
  EXPECT_EQ(as_digits(45, 4), "0045");
  EXPECT_EQ(as_digits(0, 5), "00000");
  EXPECT_EQ(as_digits(103, 5), "00103");
  // Widths about the room the digits are made in, and beyond it.
  EXPECT_EQ(as_digits(7, 32), std::string(31, '0') + "7");
  EXPECT_EQ(as_digits(-12, 33), std::string(31, '0') + "12");
  EXPECT_EQ(as_digits(123, 40), std::string(37, '0') + "123");
  // The fixed-place writers of the directory and the leader agree with the general one.
  for (const unsigned n : {0u, 7u, 10u, 99u, 100u, 909u, 1000u, 9999u, 10000u, 54321u, 99999u}) {
    char general[5], fixed[5];
    if (n <= 9999) {
      put_padded(general, n, 4, '0');
      put_four_digits(fixed, n);
      EXPECT_EQ(std::string(fixed, 4), std::string(general, 4)) << n;
    }
    put_padded(general, n, 5, '0');
    put_five_digits(fixed, n);
    EXPECT_EQ(std::string(fixed, 5), std::string(general, 5)) << n;
  }
}

// A text in a room of its own, exactly its size: the sanitizer build tells a byte read past it.
class ExactRoom {
 public:
  explicit ExactRoom(const std::string& text) : room_(new char[text.size()]), size_(text.size()) {
    std::copy(text.begin(), text.end(), room_.get());
  }
  std::string_view text() const { return {room_.get(), size_}; }

 private:
  std::unique_ptr<char[]> room_;
  size_t size_;
};

// Each sought byte at every place of texts long and short, searched from every place before it
// and after it: the sixteen-byte steps, the last sixteen bytes and the short texts all look, and
// none reads a byte past the text.
TEST(ByteScan, FindsTheFirstSoughtByteFromWhereTheSearchStarts) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t at = 0; at <= size; ++at) {
      for (const char sought : {'\x1E', '\x1D', '\x00', '\x1F', '\x7F', ';', '"', '\x80'}) {
        // A text of plain bytes, none of them sought; above 7F too where the search is for a
        // control byte.
        const std::string_view filler = sought == '\x80' ? "a ~" : "a \x80\xFF~";
        std::string plain;
        for (size_t i = 0; i < size; ++i) plain += filler[i % filler.size()];
        if (at < size) plain[at] = sought;
        const ExactRoom room(plain);
        const std::string_view text = room.text();
        if (sought == '\x80') {
          for (size_t from = 0; from <= size; ++from) {
            const size_t expected = at < size && from <= at ? at : size;
            ASSERT_EQ(past_ascii(text.data(), from, size), expected) << size << " " << at << " " << from;
          }
          continue;
        }
        for (size_t from = 0; from <= size; ++from) {
          const size_t expected = at < size && from <= at ? at : size;
          if (sought == '\x1E' || sought == '\x1D') {
            ASSERT_EQ(find_either(text, from, '\x1E', '\x1D'), expected) << size << " " << at << " " << from;
          }
          ASSERT_EQ(find_control_or(text, from, ';', '"'), expected)
              << size << " " << at << " " << from << " " << static_cast<int>(sought);
        }
      }
    }
  }
}

// One byte outside printable ASCII, or one sought, at every place of printable texts long and
// short, and the bytes at the edges of printable ASCII, which are.
TEST(ByteScan, PrintableAsciiOnlyWhereEveryByteIs) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t at = 0; at <= size; ++at) {
      for (const char odd : {'\x00', '\x1F', '\x7F', '\x80', '\xC3', '\xFF', ';', '"'}) {
        std::string plain;
        for (size_t i = 0; i < size; ++i) plain += " a~"[i % 3];
        if (at < size) plain[at] = odd;
        const ExactRoom room(plain);
        const bool sought = odd == ';' || odd == '"';
        ASSERT_EQ(is_printable_ascii(room.text()), at == size || sought) << size << " " << at << " " << static_cast<int>(odd);
        for (size_t from = 0; from <= size; ++from) {
          ASSERT_EQ(find_unprintable_or(room.text(), from, ';', '"'), from <= at ? at : size)
              << size << " " << at << " " << from << " " << static_cast<int>(odd);
        }
      }
    }
  }
}

// A pair at every place of texts long and short, beside lone halves of it, searched from every
// place: the sixteen-byte steps, the last sixteen bytes and the short texts all look, and a pair
// is never taken across the text's end.
TEST(ByteScan, FindsTheFirstPairFromWhereTheSearchStarts) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t at = 0; at <= size; ++at) {
      std::string text;
      // Lone halves: a delimiter before another code, the code after no delimiter.
      for (size_t i = 0; i < size; ++i) text += "a\x1F" "b3\x1F\x1F" "3x"[i % 8];
      for (size_t i = 0; i + 1 < size; ++i) {
        if (text[i] == '\x1F' && text[i + 1] == '3') text[i + 1] = 'c';
      }
      if (at + 1 < size) {
        text[at] = '\x1F';
        text[at + 1] = '3';
      } else if (at < size) {
        text[at] = '\x1F';  // the text's last byte: no pair
      }
      const ExactRoom room(text);
      for (size_t from = 0; from <= size; ++from) {
        size_t expected = size;
        for (size_t i = from; i + 1 < size; ++i) {
          if (text[i] == '\x1F' && text[i + 1] == '3') {
            expected = i;
            break;
          }
        }
        ASSERT_EQ(find_pair(room.text(), from, '\x1F', '3'), expected) << size << " " << at << " " << from;
      }
    }
  }
}

// Strict UTF-8 over a whole record: each sequence at every place of plain texts long and short,
// so that the sixteen-byte steps and the bytes after them all meet it.
TEST(Utf8, WellFormedOnlyWhereEverySequenceIs) {
  const struct {
    const char* bytes;
    bool well_formed;
  } sequences[] = {
      {"\xC3\xA8", true},          {"\xC2\x88", true},      {"\xE2\x80\x99", true},
      {"\xF0\x9F\x98\x80", true},  {"\xC3", false},          {"\xA8", false},
      {"\xC0\xAF", false},          {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false}, {"\xE2\x80", false},      {"\xC3\xA8\xA8", false},
      {"\xFF", false},
  };
  for (const auto& sequence : sequences) {
    for (size_t size = 0; size <= 40; ++size) {
      for (size_t at = 0; at <= size; ++at) {
        std::string text(size, 'a');
        text.insert(at, sequence.bytes);
        ASSERT_EQ(is_well_formed_utf8(text), sequence.well_formed) << size << " " << at;
      }
    }
  }
  EXPECT_TRUE(is_well_formed_utf8(""));
}

// Numbers at fixed places: filled on the left, or cut to their last digits when they do not fit.
TEST(NumberToText, NumbersWrittenAtFixedPlaces) {
  struct Case {
    long long n;
    size_t width;
    char fill;
    const char* expected;
  } cases[] = {
      {0, 5, '0', "00000"},   {7, 4, '0', "0007"},   {45, 4, '0', "0045"},  {103, 5, '0', "00103"},
      {9999, 4, '0', "9999"}, {12345, 5, '0', "12345"}, {12345, 4, '0', "2345"},
      {12345, 3, '0', "345"}, {1523, 10, ' ', "      1523"}, {100, 5, '0', "00100"},
  };
  for (const Case& c : cases) {
    std::string at(c.width, '#');
    put_padded(at.data(), c.n, c.width, c.fill);
    EXPECT_EQ(at, c.expected) << c.n << " in " << c.width;
  }
}

// The digits are written two at a time: every number up to a hundred thousand, and the largest.
TEST(NumberToText, EveryNumberAsItsDecimalDigits) {
  for (long long n = 0; n <= 100000; ++n) ASSERT_EQ(in_decimal(n), std::to_string(n));
  EXPECT_EQ(in_decimal(9223372036854775807LL), "9223372036854775807");
  EXPECT_EQ(as_digits(7, 5), "00007");
}

}  // namespace
}  // namespace convela
