// BER as a server's answers are read: every length checked against what was received, shortest
// forms only, nesting and size bounded; and what is written is read back as it was.
#include <gtest/gtest.h>

#include <string>

#include "z3950/ber.h"

namespace convela {
namespace {

using ber::Fault;
using ber::Tag;
using ber::TagClass;

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

TEST(Ber, ElementsReadAndRefused) {
  struct Case {
    std::string bytes;
    Fault fault;
  } const cases[] = {
      {bytes({0x02, 0x01, 0x05}), Fault::None},                       // INTEGER 5
      {bytes({0xBF, 0x1F, 0x00}), Fault::None},                       // [31] constructed, empty
      {bytes({0x9F, 0x81, 0x00, 0x00}), Fault::None},                 // [128]
      {bytes({0x04, 0x81, 0x80}) + std::string(128, 'x'), Fault::None},
      {bytes({0x02, 0x01}), Fault::Cut},
      {bytes({0x04, 0x05, 'a', 'b'}), Fault::Cut},                     // says 5, holds 2
      {bytes({0x04, 0x82, 0x01}), Fault::Cut},
      {bytes({0x9F}), Fault::Cut},
      // The indefinite form, as yaz's servers write their answers: constructed elements only.
      {bytes({0x30, 0x80, 0x00, 0x00}), Fault::None},
      {bytes({0x30, 0x80, 0x02, 0x01, 0x05, 0xA1, 0x80, 0x00, 0x00, 0x00, 0x00}), Fault::None},
      {bytes({0x30, 0x80, 0x02, 0x01, 0x05}), Fault::Cut},          // no end-of-contents
      {bytes({0x30, 0x80, 0x02, 0x01, 0x05, 0x00}), Fault::Cut},
      {bytes({0x04, 0x80, 0x00, 0x00}), Fault::Indefinite},
      {bytes({0x30, 0x80, 0x04, 0x05, 0x00, 0x00}), Fault::Cut},    // a part longer than what came
      {bytes({0x04, 0x81, 0x05, 'a', 'b', 'c', 'd', 'e'}), Fault::LongerForm},  // 5 in two bytes
      {bytes({0x04, 0x82, 0x00, 0x80}) + std::string(128, 'x'), Fault::LongerForm},
      {bytes({0x9F, 0x05, 0x00}), Fault::LongerForm},                // tag 5 in the long form
      {bytes({0x9F, 0x80, 0x81, 0x00, 0x00}), Fault::LongerForm},    // a leading zero group
      {bytes({0x9F, 0x81, 0x81, 0x81, 0x81, 0x01, 0x00}), Fault::TooLarge},  // five groups
      {bytes({0x04, 0x84, 0x00, 0x00, 0x00, 0x01, 'x'}), Fault::TooLarge},
      {bytes({0x04, 0x83, 0x10, 0x00, 0x01}), Fault::TooLarge},      // 1 MiB and one byte
      {"", Fault::Cut},
  };
  for (const Case& c : cases) {
    const ber::Read read = ber::read_element(c.bytes);
    EXPECT_EQ(read.fault, c.fault) << ::testing::PrintToString(c.bytes);
    if (c.fault == Fault::None) {
      EXPECT_EQ(read.element.size, c.bytes.size());
    }
  }
  const ber::Read tag128 = ber::read_element(bytes({0x9F, 0x81, 0x00, 0x00}));
  EXPECT_EQ(tag128.element.tag, (Tag{TagClass::Context, false, 128}));
}

// A server's answer arrives in pieces: its size is known once its tag and length are there.
TEST(Ber, AMessagesSizeFromItsFirstBytes) {
  // [1000], constructed, of 0x90 bytes: a header of five bytes.
  const std::string message = bytes({0xBF, 0x87, 0x68, 0x81, 0x90}) + std::string(0x90, 'x');
  for (std::size_t cut = 0; cut < 5; ++cut) {
    Fault fault = Fault::Cut;
    EXPECT_EQ(ber::message_size(message.substr(0, cut), fault), 0u) << cut;
    EXPECT_EQ(fault, Fault::None) << cut;  // more bytes are needed, nothing is wrong yet
  }
  Fault fault = Fault::None;
  EXPECT_EQ(ber::message_size(message.substr(0, 5), fault), message.size());
  EXPECT_EQ(ber::message_size(bytes({0x30, 0x83, 0x10, 0x00, 0x00}), fault), 0u);
  EXPECT_EQ(fault, Fault::TooLarge);  // a header that claims more than any answer may hold
  EXPECT_EQ(ber::message_size(bytes({0x04, 0x80}), fault), 0u);
  EXPECT_EQ(fault, Fault::Indefinite);
  // The indefinite form tells its size only once all of it is there.
  const std::string open_ended = bytes({0xB9, 0x80, 0x98, 0x01, 0x03, 0x00, 0x00});
  for (std::size_t cut = 0; cut < open_ended.size(); ++cut) {
    EXPECT_EQ(ber::message_size(open_ended.substr(0, cut), fault), 0u) << cut;
    EXPECT_EQ(fault, Fault::None) << cut;
  }
  EXPECT_EQ(ber::message_size(open_ended + "more", fault), open_ended.size());
}

TEST(Ber, AMessageIsOneElementOfWholeElements) {
  Text inner;
  ber::append_element(inner, Tag{TagClass::Context, false, 2}, "abc");
  Text message;
  ber::append_element(message, Tag{TagClass::Application, true, 21}, inner);
  EXPECT_EQ(ber::check_message(message), Fault::None);
  EXPECT_EQ(ber::check_message(message + "x"), Fault::Trailing);
  // Contents that are not whole elements.
  EXPECT_EQ(ber::check_message(bytes({0x30, 0x02, 0x04, 0x05})), Fault::NotConstructed);
  // Nesting beyond the bound.
  Text deep = bytes({0x04, 0x00});
  for (int depth = 0; depth < ber::kDeepestNesting; ++depth) {
    Text outer;
    ber::append_element(outer, Tag{TagClass::Universal, true, 16}, deep);
    deep = outer;
  }
  EXPECT_EQ(ber::check_message(deep), Fault::None);
  Text deeper;
  ber::append_element(deeper, Tag{TagClass::Universal, true, 16}, deep);
  EXPECT_EQ(ber::check_message(deeper), Fault::TooDeep);
  // The same in the indefinite form.
  Text open = bytes({0x04, 0x00});
  for (int depth = 0; depth <= ber::kDeepestNesting; ++depth) {
    Text outer;
    ber::append_element_indefinite(outer, Tag{TagClass::Universal, true, 16}, open);
    open = outer;
  }
  EXPECT_EQ(ber::check_message(open), Fault::TooDeep);
  // The children of a constructed element, one by one.
  ber::Children parts(ber::read_element(message).element.contents);
  ASSERT_TRUE(parts.next());
  EXPECT_EQ(parts.current().contents, "abc");
  EXPECT_FALSE(parts.next());
  EXPECT_EQ(parts.fault(), Fault::None);
}

TEST(Ber, WrittenInTheShortestFormsAndReadBack) {
  for (const std::uint32_t number : {0u, 30u, 31u, 127u, 128u, 5000u, 16383u, 16384u, (1u << 28) - 1}) {
    for (const std::size_t length : {std::size_t{0}, std::size_t{127}, std::size_t{128},
                                     std::size_t{255}, std::size_t{256}, std::size_t{70000}}) {
      const Tag tag{TagClass::Context, number % 2 == 0, number};
      Text element;
      ber::append_element(element, tag, std::string(length, 'z'));
      const ber::Read read = ber::read_element(element);
      ASSERT_EQ(read.fault, Fault::None) << number << " " << length;
      EXPECT_EQ(read.element.tag, tag);
      EXPECT_EQ(read.element.contents.size(), length);
      EXPECT_EQ(read.element.size, element.size());
    }
  }
  for (const long long value : {0LL, 1LL, 127LL, 128LL, 255LL, 256LL, -1LL, -128LL, -129LL, 99999LL,
                                (1LL << 62), -(1LL << 62)}) {
    Text contents;
    ber::append_integer_contents(contents, value);
    long long back = 0;
    ASSERT_TRUE(ber::integer_value(contents, back)) << value;
    EXPECT_EQ(back, value);
  }
  Text one_twenty_eight;
  ber::append_integer_contents(one_twenty_eight, 128);
  EXPECT_EQ(one_twenty_eight, bytes({0x00, 0x80}));
  Text minus_one;
  ber::append_integer_contents(minus_one, -1);
  EXPECT_EQ(minus_one, bytes({0xFF}));
  long long value = 0;
  EXPECT_FALSE(ber::integer_value("", value));
  EXPECT_FALSE(ber::integer_value(std::string(9, '\x01'), value));
}

}  // namespace
}  // namespace convela
