// The cataloguer's guide quotes every MOTIVO and AVVISO text the program can write, so that a
// cataloguer who meets one in REPORT.TXT finds what it means and what to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "record/refusal.h"
#include "record/unshown_characters.h"
#include "run/report.h"
#include "run/request_outcome.h"
#include "support/test_files.h"

namespace convela {
namespace {

// The guide's text with its line breaks and indents folded into single blanks: a quoted text
// may be broken over two lines there.
std::string folded_guide() {
  const std::string guide = testing::read_file(std::filesystem::path(CONVELA_SOURCE_DIR) / "packaging" /
                                               "LEGGIMI.TXT.in");
  std::string folded;
  for (const char c : guide) {
    const bool blank = c == ' ' || c == '\n' || c == '\r';
    if (blank && (folded.empty() || folded.back() == ' ')) continue;
    folded += blank ? ' ' : c;
  }
  return folded;
}

// `text` with each of the numbers of a rendering replaced by the letter the guide uses for it.
std::string with_placeholders(std::string text) {
  for (const auto& [number, letter] : {std::pair<std::string, std::string>{"111111", "N"},
                                       {"222222", "M"}, {"333333", "K"}}) {
    for (size_t at = text.find(number); at != std::string::npos; at = text.find(number)) {
      text.replace(at, number.size(), letter);
    }
  }
  return text;
}

TEST(Guide, QuotesEveryMotivoAndAvviso) {
  const std::string guide = folded_guide();
  for (int k = 0; k < static_cast<int>(Refusal::None); ++k) {
    Motivo motivo{static_cast<Refusal>(k)};
    motivo.stated = 111111;
    motivo.size = 222222;
    motivo.earlier_file = 333333;
    Text text;
    append_motivo_text(text, motivo, "TESTO");
    const std::string quoted = "\"" + with_placeholders(text) + "\"";
    EXPECT_NE(guide.find(quoted), std::string::npos) << "the guide does not quote " << quoted;
  }
  // The AVVISO texts, the list of characters as the guide writes it.
  UnshownCharacters unshown;
  unshown.add("\xCE\xB1");
  Text avvisi;
  append_avviso_texts(avvisi, false, unshown);
  std::string lines = avvisi;
  for (size_t at = lines.find(": \xCE\xB1"); at != std::string::npos; at = std::string::npos) {
    lines.replace(at, 4, ": ...");
  }
  for (size_t from = 0, end; from < lines.size(); from = end + 1) {
    end = lines.find('\n', from);
    const std::string quoted = "\"" + lines.substr(from, end - from) + "\"";
    EXPECT_NE(guide.find(quoted), std::string::npos) << "the guide does not quote " << quoted;
  }
}

// Each reason a request of RICHIESTE.TXT was not satisfied, as the report and the run list give it.
TEST(Guide, QuotesEveryReasonARequestWasNotFetched) {
  const std::string guide = folded_guide();
  using What = RequestOutcome::What;
  for (const What what : {What::NotFound, What::Several, What::NotRecognised, What::WrongCheck,
                          What::NotUnimarc, What::Refused, What::NotAsked, What::NotSaved}) {
    for (const Request::Kind kind : {Request::Kind::Bid, Request::Kind::Isbn}) {
      RequestOutcome outcome;
      outcome.what = what;
      outcome.kind = kind;
      outcome.found = 111111;
      outcome.named.push_back({"BID", "titolo"});
      outcome.condition = 111111;
      outcome.addinfo = "TESTO";
      Text text;
      append_request_reason(text, outcome);
      const std::string quoted = "\"" + with_placeholders(text) + "\"";
      EXPECT_NE(guide.find(quoted), std::string::npos) << "the guide does not quote " << quoted;
    }
  }
}

}  // namespace
}  // namespace convela
