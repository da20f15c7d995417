// The reference conversion, written the plain way: see chained_trasformazioni.h.
#include "support/chained_trasformazioni.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "record/export_form.h"
#include "record/latin_table.h"
#include "record/letter_table.h"
#include "text/utf8.h"

namespace convela::testing {

namespace {

// The text with, beside each byte, whether a step wrote it (1: it is in the target's code already).
struct MarkedText {
  std::string bytes;
  std::string written;
};

// Where P next occurs in `bytes` at or after `from`, or npos: each byte that may begin it found
// with memchr, the rest of it compared in a plain loop (memcmp, which the library's searches
// call, is traced by a fuzzer's hooks at every byte that begins P).
size_t find_pattern(const std::string& bytes, const std::string& p, size_t from) {
  if (bytes.size() < p.size()) return std::string::npos;
  const size_t last = bytes.size() - p.size();  // the last place P can begin
  for (size_t i = from; i <= last; ++i) {
    const void* const first = std::memchr(bytes.data() + i, p[0], last - i + 1);
    if (first == nullptr) return std::string::npos;
    i = static_cast<size_t>(static_cast<const char*>(first) - bytes.data());
    size_t k = 1;
    while (k < p.size() && bytes[i + k] == p[k]) ++k;
    if (k == p.size()) return i;
  }
  return std::string::npos;
}

// One step: replace every P by R over the whole text, left to right, the bytes of R marked as
// written; R is never looked at again by this step. `out` is where the text is made anew (its
// room kept from step to step).
void step(MarkedText& text, const std::string& p, const std::string& r, MarkedText& out) {
  size_t at = find_pattern(text.bytes, p, 0);
  if (at == std::string::npos) return;  // a text without P stays as it is
  out.bytes.clear();
  out.written.clear();
  size_t from = 0;
  for (; at != std::string::npos; at = find_pattern(text.bytes, p, from)) {
    out.bytes.append(text.bytes, from, at - from).append(r);
    out.written.append(text.written, from, at - from).append(r.size(), '\1');
    from = at + p.size();
  }
  out.bytes.append(text.bytes, from);
  out.written.append(text.written, from);
  std::swap(text, out);
}

bool reference_latin_letter(char32_t code) {
  if (code < 0x80) return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
  for (const CodeRange& r : kLatinLetters) {
    if (code >= r.first && code <= r.last) return true;
  }
  return false;
}

// The stand-in of a character the steps left, in the target's code; "" when it has none.
std::string reference_stand_in(char32_t code, Target target) {
  const bool isismarc = target == Target::IsisMarc;
  if (isismarc && code >= 0xA0 && code <= 0xFF) return std::string(1, static_cast<char>(code));
  struct Fixed {
    char32_t code;
    const char* text;
    bool both;
  };
  static const Fixed kFixed[] = {
      {0x0142, "l", true}, {0x0141, "L", true}, {0x0111, "d", true}, {0x0110, "D", true},
      {0x0127, "h", true}, {0x0126, "H", true}, {0x0131, "i", true}, {0x0153, "oe", true},
      {0x0152, "OE", true}, {0x00E6, "ae", false}, {0x00C6, "AE", false}, {0x00F8, "o", false},
      {0x00D8, "O", false}, {0x00DF, "ss", false}, {0x00FE, "th", false}, {0x00DE, "TH", false},
      {0x00F0, "d", false}, {0x00D0, "D", false}, {0x00A0, " ", false},
      {0x2018, "'", true}, {0x2019, "'", true}, {0x201A, "'", true}, {0x201B, "'", true},
      {0x02BC, "'", true}, {0x02BB, "'", true}, {0x2032, "'", true}, {0x02B9, "'", true},
      {0x02BE, "'", true}, {0x02BF, "'", true}, {0x02BA, "\"", true},
      {0x201C, "\"", true}, {0x201D, "\"", true}, {0x201E, "\"", true}, {0x2033, "\"", true},
      {0x00AB, "\"", false}, {0x00BB, "\"", false},
      {0x2010, "-", true}, {0x2011, "-", true}, {0x2012, "-", true}, {0x2013, "-", true},
      {0x2014, "-", true}, {0x2015, "-", true}, {0x2026, "...", true},
  };
  for (const Fixed& f : kFixed) {
    if (f.code == code && (f.both || !isismarc)) return f.text;
  }
  for (const LatinDecomposition& d : kLatinDecompositions) {
    if (d.letter != code) continue;
    if (d.base >= 0x80) return reference_stand_in(d.base, target);
    // The letter with its first mark, composed as the classic form composes it.
    const std::string composed = in_classic_form(std::string(1, static_cast<char>(d.base)) +
                                                 (d.first_mark != 0 ? utf8_of(d.first_mark) : ""));
    if (composed.size() == 2 && composed[0] == '\xC3') {
      for (const LetterRow& row : kLetterTable) {
        const int c = isismarc ? row.isismarc : row.cdsisis;
        if (row.second_byte == static_cast<unsigned char>(composed[1]) && c >= 0) {
          return std::string(1, static_cast<char>(c));
        }
      }
    }
    return std::string(1, static_cast<char>(d.base));
  }
  return "";
}

}  // namespace

ChainedResult chained_conversion(const std::string& input, Target target) {
  MarkedText mv{input, std::string(input.size(), '\0')};
  MarkedText scratch;
  const auto replace = [&](const std::string& p, const std::string& r) { step(mv, p, r, scratch); };
  replace("\xC2\x88", "<");
  replace("\xC2\x89", ">");
  replace(" <", "<");
  replace("< ", "<");
  replace("> ", " >");
  replace("\x1F", "^");
  replace("^b, ", "^b");
  const bool isismarc = target == Target::IsisMarc;
  if (isismarc) {
    replace("[", "||");
    replace("]", "|");
  }
  for (const LetterRow& row : kLetterTable) {
    const int code = isismarc ? row.isismarc : row.cdsisis;
    if (code < 0) continue;
    replace({'\xC3', static_cast<char>(row.second_byte)}, std::string(1, static_cast<char>(code)));
  }
  // The characters: well-formed UTF-8 sequences of bytes no step wrote.
  ChainedResult result;
  std::set<char32_t> named;
  bool after_letter = false;
  for (size_t i = 0; i < mv.bytes.size();) {
    const char b = mv.bytes[i];
    const bool written = mv.written[i] != 0;
    const auto byte = static_cast<unsigned char>(b);
    if (written || byte < 0x80) {
      result.text += b;
      after_letter = written ? (byte >= 0x80 || reference_latin_letter(byte))
                             : reference_latin_letter(byte);
      ++i;
      continue;
    }
    std::string bytes;
    for (size_t k = i; k < mv.bytes.size() && k < i + 4 && mv.written[k] == 0; ++k) bytes += mv.bytes[k];
    const Utf8Sequence sequence = utf8_sequence(bytes);
    if (sequence.status != Utf8Sequence::Valid) {
      result.text += b;
      after_letter = false;
      ++i;
      continue;
    }
    const std::string character = bytes.substr(0, sequence.length);
    i += sequence.length;
    const char32_t code = sequence.code;
    // Zero-width and direction marks: gone, as if they had never been there.
    const bool invisible = (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
                           (code >= 0x2060 && code <= 0x2064) || code == 0xFEFF;
    if (invisible) continue;
    const bool mark = code >= 0x300 && code <= 0x36F;
    std::string stand_in = mark ? "" : reference_stand_in(code, target);
    if (mark && after_letter) continue;  // dropped
    if (stand_in.empty()) {
      result.text += character;
      if (named.insert(code).second) {  // each character once
        result.unshown.push_back(character);
      }
    } else {
      result.text += stand_in;
    }
    if (!mark) after_letter = reference_latin_letter(code);
  }
  return result;
}

std::string chained_trasformazioni(const std::string& input, Target target) {
  return chained_conversion(input, target).text;
}

}  // namespace convela::testing
