// The Z39.50 messages: what CONVELA sends, read back as a server reads it, and what a real
// server (yaz-ztest) answered, read as CONVELA reads it; cut and altered answers refused.
#include <gtest/gtest.h>

#include <string>

#include "support/test_files.h"
#include "z3950/messages.h"

namespace convela {
namespace {

using ber::Tag;
using ber::TagClass;

std::string answer_file(const char* name) { return testing::read_file(testing::data_dir() / "z3950" / name); }

// The first part with `tag` among a constructed element's contents.
ber::Element part(std::string_view contents, Tag tag) {
  for (ber::Children parts(contents); parts.next();) {
    if (parts.current().tag == tag) return parts.current();
  }
  ADD_FAILURE() << "no part [" << tag.number << "]";
  return ber::Element();
}

Tag context(std::uint32_t number, bool constructed = false) { return Tag{TagClass::Context, constructed, number}; }

TEST(Z3950Messages, RequestsAreWholeMessagesOfTheirKind) {
  const Text init = z3950::init_request("1.2.0");
  ASSERT_EQ(ber::check_message(init), ber::Fault::None);
  const ber::Element init_pdu = ber::read_element(init).element;
  EXPECT_EQ(init_pdu.tag, context(20, true));
  EXPECT_EQ(part(init_pdu.contents, context(3)).contents, std::string("\x00\xE0", 2));  // versions 1 to 3
  EXPECT_EQ(part(init_pdu.contents, context(112)).contents, "1.2.0");
  // The negotiation's option, 17, with search and present.
  EXPECT_EQ(part(init_pdu.contents, context(4)).contents, std::string("\x00\xC0\x00\x40", 4));
  // The UTF-8 proposal is the one yaz-client sends after "charset UTF-8" (kept from its Init),
  // byte for byte but the last: the value of recordsInSelectedCharSets, true in both (yaz writes
  // 01, CONVELA FF).
  const std::string yaz_init = answer_file("yaz-client-init-utf8.ber");
  const std::string_view yaz_pdu = ber::read_element(yaz_init).element.contents;
  const auto whole = [](std::string_view contents, Tag tag) {
    for (ber::Children parts(contents); parts.next();) {
      if (parts.current().tag == tag) {
        return std::string(parts.current().contents.data() - (parts.current().size - parts.current().contents.size()),
                           parts.current().size);
      }
    }
    return std::string();
  };
  const std::string ours = whole(init_pdu.contents, context(201, true));
  const std::string theirs = whole(yaz_pdu, context(201, true));
  ASSERT_EQ(ours.size(), theirs.size());
  ASSERT_FALSE(ours.empty());
  EXPECT_EQ(ours.substr(0, ours.size() - 1), theirs.substr(0, theirs.size() - 1));
  EXPECT_NE(ours.back(), '\0');
  EXPECT_NE(theirs.back(), '\0');

  const Text search = z3950::search_request("nopac", z3950::kUseBid, "ITICCUANA0279640");
  ASSERT_EQ(ber::check_message(search), ber::Fault::None);
  const ber::Element search_pdu = ber::read_element(search).element;
  EXPECT_EQ(search_pdu.tag, context(22, true));
  EXPECT_EQ(part(part(search_pdu.contents, context(18, true)).contents, context(105)).contents, "nopac");
  EXPECT_EQ(part(search_pdu.contents, context(104)).contents, z3950::kUnimarcSyntax);
  // query [21] { type-1 [1] { bib-1, op [0] { [102] { [44] { SEQUENCE { [120] 1, [121] 1032 } }, [45] term } } } }
  const ber::Element type1 = part(part(search_pdu.contents, context(21, true)).contents, context(1, true));
  const ber::Element term = part(part(part(type1.contents, context(0, true)).contents, context(102, true)).contents,
                                 context(45));
  EXPECT_EQ(term.contents, "ITICCUANA0279640");
  const ber::Element attributes =
      part(part(part(type1.contents, context(0, true)).contents, context(102, true)).contents, context(44, true));
  const ber::Element attribute = part(attributes.contents, Tag{TagClass::Universal, true, 16});
  long long use = 0;
  ASSERT_TRUE(ber::integer_value(part(attribute.contents, context(121)).contents, use));
  EXPECT_EQ(use, 1032);

  const Text present = z3950::present_request(4, 3);
  ASSERT_EQ(ber::check_message(present), ber::Fault::None);
  const ber::Element present_pdu = ber::read_element(present).element;
  long long first = 0;
  long long count = 0;
  ASSERT_TRUE(ber::integer_value(part(present_pdu.contents, context(30)).contents, first));
  ASSERT_TRUE(ber::integer_value(part(present_pdu.contents, context(29)).contents, count));
  EXPECT_EQ(first, 4);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(part(part(present_pdu.contents, context(19, true)).contents, context(0)).contents, "F");

  const Text close = z3950::close_request();
  ASSERT_EQ(ber::check_message(close), ber::Fault::None);
  EXPECT_EQ(ber::read_element(close).element.tag, context(48, true));
}

TEST(Z3950Messages, ARealServersAnswersRead) {
  z3950::Answer answer;
  ber::Fault fault = ber::Fault::None;
  const std::string init = answer_file("ztest-init.ber");
  ASSERT_TRUE(z3950::read_answer(init, answer, fault));
  EXPECT_EQ(answer.kind, z3950::Answer::Kind::Init);
  EXPECT_TRUE(answer.accepted);
  // yaz-ztest answers the UTF-8 proposal with a character set of its own, named.
  EXPECT_EQ(answer.charset, z3950::Charset::Other);
  EXPECT_EQ(answer.charset_name, "ISO-8859-1");

  const std::string search = answer_file("ztest-search.ber");
  ASSERT_TRUE(z3950::read_answer(search, answer, fault));
  EXPECT_EQ(answer.kind, z3950::Answer::Kind::Search);
  EXPECT_TRUE(answer.search_done);
  EXPECT_EQ(answer.hits, 3);
  EXPECT_FALSE(answer.has_diagnostic);

  const std::string present = answer_file("ztest-present.ber");
  ASSERT_TRUE(z3950::read_answer(present, answer, fault));
  EXPECT_EQ(answer.kind, z3950::Answer::Kind::Present);
  EXPECT_EQ(answer.returned, 3);
  ASSERT_EQ(answer.records.size(), 3u);
  for (const z3950::Record& record : answer.records) {
    EXPECT_FALSE(record.diagnostic);
    // yaz-ztest gives MARC 21 (USMARC, 1.2.840.10003.5.10) whatever is asked: not UNIMARC.
    EXPECT_EQ(record.syntax, std::string_view("\x2A\x86\x48\xCE\x13\x05\x0A"));
    ASSERT_GE(record.bytes.size(), 5u);
    // Each record is whole: its leader states its length.
    EXPECT_EQ(std::stoul(std::string(record.bytes.substr(0, 5))), record.bytes.size());
    EXPECT_EQ(record.bytes.back(), '\x1D');
    // And it is a view of the answer's own bytes.
    EXPECT_GE(record.bytes.data(), present.data());
    EXPECT_LE(record.bytes.data() + record.bytes.size(), present.data() + present.size());
  }

  // The diagnostic's text is a view of the answer: the answer is kept while it is looked at.
  const std::string unknown_database = answer_file("ztest-search-unknown-database.ber");
  ASSERT_TRUE(z3950::read_answer(unknown_database, answer, fault));
  EXPECT_TRUE(answer.has_diagnostic);
  EXPECT_EQ(answer.diagnostic.condition, 109);
  EXPECT_EQ(answer.diagnostic.addinfo, "nosuch");
  const std::string without_result_set = answer_file("ztest-present-without-result-set.ber");
  ASSERT_TRUE(z3950::read_answer(without_result_set, answer, fault));
  EXPECT_EQ(answer.diagnostic.condition, 30);
  EXPECT_EQ(answer.diagnostic.addinfo, "default");

  const std::string close = answer_file("ztest-close.ber");
  ASSERT_TRUE(z3950::read_answer(close, answer, fault));
  EXPECT_EQ(answer.kind, z3950::Answer::Kind::Close);
  EXPECT_EQ(answer.close_reason, 0);
}

// The negotiation's outcomes in an Init answer: UTF-8 chosen, none chosen, another character set
// of ISO 10646, no negotiation at all; a unit of other information beside it is let be, and a
// negotiation unit in another form makes the answer unsound.
TEST(Z3950Messages, TheCharacterSetTheServerChose) {
  const auto element = [](Tag tag, std::string_view contents) {
    Text out;
    ber::append_element(out, tag, contents);
    return out;
  };
  const Tag sequence{TagClass::Universal, true, 16};
  const Tag oid{TagClass::Universal, false, 6};
  const std::string negotiation("\x2A\x86\x48\xCE\x13\x0F\x03", 7);
  // An Init answer, accepted, whose otherInfo holds `units`.
  const auto init_answer = [&](const Text& units) {
    Text body = element(context(12), std::string_view("\xFF", 1));
    if (!units.empty()) body += element(context(201, true), units);
    return element(context(21, true), body);
  };
  // A unit of the negotiation answering with `selected` (the contents of selectedCharSets [1]).
  const auto response_unit = [&](const Text& selected) {
    const Text response = element(context(2, true), element(context(1, true), selected));
    const Text external = element(oid, negotiation) + element(context(0, true), response);
    return element(sequence, element(context(4, true), external));
  };
  const std::string utf8_level("\x28\xD3\x16\x01\x00\x08", 6);
  const std::string utf16_level("\x28\xD3\x16\x01\x00\x05", 6);
  const Text note = element(sequence, element(context(2), "a note"));  // characterInfo
  struct Case {
    const char* name;
    Text units;
    bool sound;
    z3950::Charset charset;
  };
  const Case cases[] = {
      {"utf-8", note + response_unit(element(context(2, true), element(context(2), utf8_level))), true,
       z3950::Charset::Utf8},
      {"another encoding", response_unit(element(context(2, true), element(context(2), utf16_level))), true,
       z3950::Charset::Other},
      {"none", response_unit(element(context(4), "")), true, z3950::Charset::None},
      {"no negotiation", Text(), true, z3950::Charset::NotNegotiated},
      {"only a note", note, true, z3950::Charset::NotNegotiated},
      {"negotiation without its value",
       element(sequence, element(context(4, true), element(oid, negotiation))), false,
       z3950::Charset::NotNegotiated},
      {"a unit that is no sequence", element(context(2), "x"), false, z3950::Charset::NotNegotiated},
  };
  for (const Case& c : cases) {
    const Text message = init_answer(c.units);
    z3950::Answer answer;
    ber::Fault fault = ber::Fault::None;
    EXPECT_EQ(z3950::read_answer(message, answer, fault), c.sound) << c.name;
    if (c.sound) {
      EXPECT_TRUE(answer.accepted) << c.name;
      EXPECT_EQ(answer.charset, c.charset) << c.name;
    }
  }
}

// An answer cut anywhere, or with a byte changed anywhere, is refused or read within its bytes:
// never a record that reaches past what came.
TEST(Z3950Messages, CutOrAlteredAnswersNeverReadPastTheirBytes) {
  const std::string present = answer_file("ztest-present.ber");
  z3950::Answer answer;
  ber::Fault fault = ber::Fault::None;
  for (std::size_t cut = 0; cut < present.size(); ++cut) {
    const std::string part_of_it = present.substr(0, cut);
    ASSERT_FALSE(z3950::read_answer(part_of_it, answer, fault)) << cut;
  }
  for (std::size_t at = 0; at < present.size(); ++at) {
    for (const int value : {0x00, 0x80, 0xFF}) {
      std::string altered = present;
      altered[at] = static_cast<char>(value);
      if (!z3950::read_answer(altered, answer, fault)) continue;
      for (const z3950::Record& record : answer.records) {
        ASSERT_GE(record.bytes.data(), altered.data());
        ASSERT_LE(record.bytes.data() + record.bytes.size(), altered.data() + altered.size());
      }
    }
  }
}

}  // namespace
}  // namespace convela
