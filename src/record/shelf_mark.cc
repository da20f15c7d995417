#include "record/shelf_mark.h"

#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "text/position.h"
#include "text/slice.h"
#include "text/upper_case.h"

namespace convela {

namespace {

// How many bytes the UTF-8 letter led by `lead` takes; 1 for a byte that leads no letter.
size_t letter_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Where `letters` ends once a UTF-8 letter cut short by their end is left out: its lead byte with
// the continuation bytes they do hold. Every other byte stays, even where the input itself is not
// well-formed UTF-8.
size_t before_a_cut_letter(std::string_view letters) {
  for (size_t i = 0; i < letters.size();) {
    const size_t length = letter_length(static_cast<unsigned char>(letters[i]));
    size_t next = i + 1;
    while (next < letters.size() && next < i + length && is_continuation(letters[next])) ++next;
    if (next == letters.size() && next < i + length) return i;
    i = next;
  }
  return letters.size();
}

// Three bytes of a name or title into `part`, stopping before a subfield delimiter or field
// terminator (a short name such as "Li" gives "Li", so no terminator ever stands inside fields 021
// and 022) and before a letter that the three bytes do not hold whole ("Più" gives "PI").
void three_letters(std::string_view t, long long from, Text& part) {
  std::string_view letters = slice_view(t, from, 3);
  for (size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] == kSubfieldDelimiter[0] || letters[i] == kFieldTerminator[0]) {
      letters = letters.substr(0, i);
      break;
    }
  }
  part.assign(letters.substr(0, before_a_cut_letter(letters)));
}

}  // namespace

void capture_class_part(ShelfMarkParts& parts, std::string_view after_subfield_a) {
  parts.COLLOC1.assign(before_pair(after_subfield_a, 'c'));
}

void capture_author_part(ShelfMarkParts& parts, std::string_view author, std::string_view tag) {
  // A field without a name stores only its terminator.
  if (author.size() <= kFieldTerminator.size() || tag.size() != 3) return;
  const int rank = tag[2] - '0';
  if (rank < 0 || rank >= parts.author_rank) return;
  parts.author_rank = rank;
  three_letters(author, 3, parts.COLLOC2);
}

void capture_title_part(ShelfMarkParts& parts, std::string_view title) {
  const long long nse = position(kNonSortingEnd, title);
  three_letters(title, nse > 0 ? nse + 2 : 3, parts.COLLOC3);
}

void shelf_mark_text(const ShelfMarkParts& parts, Text& out) {
  out.assign(parts.COLLOC1).append(" ").append(parts.COLLOC2).append(" ").append(parts.COLLOC3);
  upper_case(out);
}

}  // namespace convela
