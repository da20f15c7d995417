#include "record/shelf_mark.h"

#include "record/code_range.h"
#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/lacking_characters.h"
#include "record/shelf_mark_letters.h"
#include "text/blank.h"
#include "text/position.h"
#include "text/upper_case.h"
#include "text/utf8.h"

namespace convela {

namespace {

constexpr size_t kLettersInPart = 3;

bool is_small(char32_t c) { return c >= 'a' && c <= 'z'; }
bool is_capital(char32_t c) { return c >= 'A' && c <= 'Z'; }
char raised(char32_t c) { return static_cast<char>(is_small(c) ? c - 'a' + 'A' : c); }

// The first three letters or digits of the text from `from` (0-based) up to the next subfield
// delimiter or field terminator, into `part`, in capitals for Latin letters: "Vázquez" gives VAZ,
// "Høeg" HOE, "O'Brian" OBR, "De Carlo" DEC, "53 poesie" 53P. Blanks, punctuation, marks, symbols
// and modifier letters are skipped, and so is a byte of no well-formed UTF-8 letter. A Latin
// letter counts as the first letter of its decomposition, or as its fixed stand-in (each of whose
// letters counts as one); a letter of another script, or a Latin letter with neither, counts as
// it is ("Пушкин" gives Пуш).
void three_letters(std::string_view t, size_t from, Text& part) {
  part.clear();
  size_t count = 0;
  for (size_t i = from; i < t.size() && count < kLettersInPart;) {
    const auto byte = static_cast<unsigned char>(t[i]);
    if (byte == kSubfieldDelimiter[0] || byte == kFieldTerminator[0]) break;
    if (byte < 0x80) {
      if (is_small(byte) || is_capital(byte) || (byte >= '0' && byte <= '9')) {
        part += raised(byte);
        ++count;
      }
      ++i;
      continue;
    }
    const Utf8Sequence sequence = utf8_sequence(t.substr(i));
    if (sequence.status != Utf8Sequence::Valid) {
      ++i;
      continue;
    }
    const char32_t code = sequence.code;
    const std::string_view character = t.substr(i, sequence.length);
    i += sequence.length;
    if (!in_ranges(kLettersAndDigits, code)) continue;
    const char32_t base = is_latin_letter(code) ? latin_base(code) : code;
    if (is_small(base) || is_capital(base)) {
      part += raised(base);
      ++count;
      continue;
    }
    const std::string_view stand_in = is_latin_letter(base) ? fixed_stand_in(base) : std::string_view();
    if (stand_in.empty()) {
      part += character;
      ++count;
      continue;
    }
    for (size_t k = 0; k < stand_in.size() && count < kLettersInPart; ++k, ++count) {
      part += raised(static_cast<unsigned char>(stand_in[k]));
    }
  }
}

}  // namespace

void capture_class_part(ShelfMarkParts& parts, std::string_view after_subfield_a) {
  std::string_view dewey = before_pair(after_subfield_a, 'c');
  // SBN writes 075 as "075.": the label takes the number without its final full stop.
  if (!dewey.empty() && dewey.back() == '.') dewey.remove_suffix(1);
  parts.COLLOC1.assign(dewey);
}

void capture_author_part(ShelfMarkParts& parts, std::string_view author, std::string_view tag,
                         std::size_t entry) {
  // A field without a name stores only its terminator, or blanks.
  if (author == kFieldTerminator || is_blank(author) || tag.size() != 3) return;
  const int rank = tag[2] - '0';
  if (rank < 0 || rank >= parts.author_rank) return;
  parts.author_rank = rank;
  parts.author_entry = entry;
  three_letters(author, 2, parts.COLLOC2);
}

void capture_title_part(ShelfMarkParts& parts, std::string_view title) {
  const long long nse = position(kNonSortingEnd, title);
  // position() counts from 1: the text starts right after the mark's two bytes, else at byte 3.
  three_letters(title, nse > 0 ? static_cast<size_t>(nse) + 1 : 2, parts.COLLOC3);
}

void shelf_mark_text(const ShelfMarkParts& parts, Text& out) {
  out.assign(parts.COLLOC1).append(" ");
  if (parts.author_rank < kSecondaryResponsibility) {
    out.append(parts.COLLOC2).append(" ").append(parts.COLLOC3);
  } else {
    // An edited or anonymous work stands on the shelf under its title: "937 AGR" for
    // "Agrigento romana, a cura di ...", not the editor's letters.
    out.append(parts.COLLOC3);
  }
  upper_case(out);
}

}  // namespace convela
