#include "record/export_form.h"

#include <algorithm>
#include <array>

#include "text/byte_scan.h"

namespace convela {

namespace {

constexpr unsigned char kMarkLead = 0xCC;  // first byte of the combining marks U+0300 to U+033F

// The combining marks, in the order of the columns below: grave, acute, circumflex, tilde,
// diaeresis, cedilla; -1 for every other second byte after CC.
constexpr int mark_column(unsigned char mark) {
  switch (mark) {
    case 0x80: return 0;
    case 0x81: return 1;
    case 0x82: return 2;
    case 0x83: return 3;
    case 0x88: return 4;
    case 0xA7: return 5;
    default: return -1;
  }
}

// For each base letter, the letter of the character table it makes with each mark, in the order
// of the columns above (grave, acute, circumflex, tilde, diaeresis, cedilla); "" where the table
// has no such letter. Every letter is C3 and one more byte in UTF-8.
struct Row {
  char base;
  std::string_view with[6];
};
constexpr Row kRows[] = {
    {'A', {"À", "Á", "Â", "Ã", "Ä", ""}},  {'C', {"", "", "", "", "", "Ç"}},
    {'E', {"È", "É", "Ê", "", "Ë", ""}},   {'I', {"Ì", "Í", "Î", "", "Ï", ""}},
    {'N', {"", "", "", "Ñ", "", ""}},      {'O', {"Ò", "Ó", "Ô", "Õ", "Ö", ""}},
    {'U', {"Ù", "Ú", "Û", "", "Ü", ""}},   {'a', {"à", "á", "â", "ã", "ä", ""}},
    {'c', {"", "", "", "", "", "ç"}},      {'e', {"è", "é", "ê", "", "ë", ""}},
    {'i', {"ì", "í", "î", "", "ï", ""}},   {'n', {"", "", "", "ñ", "", ""}},
    {'o', {"ò", "ó", "ô", "õ", "ö", ""}},  {'u', {"ù", "ú", "û", "", "ü", ""}},
};

// Each base letter's letters as the second byte after C3; 0 where there is none.
using Letters = std::array<std::array<unsigned char, 6>, 128>;

constexpr Letters letters_by_base() {
  Letters letters{};
  for (const Row& row : kRows) {
    for (size_t k = 0; k < 6; ++k) {
      const std::string_view letter = row.with[k];
      if (letter.empty()) continue;
      if (letter.size() != 2 || letter[0] != '\xC3') throw "a letter of the table is C3 xx";
      letters[static_cast<unsigned char>(row.base)][k] = static_cast<unsigned char>(letter[1]);
    }
  }
  return letters;
}
constexpr Letters kLetters = letters_by_base();

}  // namespace

unsigned char precomposed_letter(unsigned char base, unsigned char mark) {
  const int column = mark_column(mark);
  if (base >= 0x80 || column < 0) return 0;
  return kLetters[base][static_cast<size_t>(column)];
}

namespace {

// A field brought to the classic form: a copy is made only at the first change, and holds the
// field's bytes up to each change, then the change.
class ChangedCopy {
 public:
  ChangedCopy(std::string_view field, Text& buffer) : field_(field), buffer_(buffer) {}

  // The bytes field[from, to) become the two bytes `first` and `second`.
  void replace(size_t from, size_t to, char first, char second) {
    if (!changed_) buffer_.clear();
    changed_ = true;
    buffer_.append(field_.data() + copied_, from - copied_);
    buffer_ += first;
    buffer_ += second;
    copied_ = to;
  }
  // Where the last change ended: the bytes before it are in the copy already.
  size_t copied() const { return copied_; }
  // The field as it now stands: itself, or the copy with the rest of the field.
  std::string_view result() {
    if (!changed_) return field_;
    buffer_.append(field_.data() + copied_, field_.size() - copied_);
    return buffer_;
  }

 private:
  std::string_view field_;
  Text& buffer_;
  size_t copied_ = 0;  // field_[copied_ ..) is still to be copied as it is
  bool changed_ = false;
};

}  // namespace

std::string_view in_classic_form(std::string_view field, Text& buffer) {
  const char* const data = field.data();
  const size_t size = field.size();
  ChangedCopy copy(field, buffer);
  for (size_t i = find_either(field, 0, '\xC2', '\xCC'); i < size;
       i = find_either(field, i + 1, '\xC2', '\xCC')) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (byte == 0xC2) {
      // The MARC 21 non-sorting marks C2 98 and C2 9C become NSB C2 88 and NSE C2 89.
      const auto next = i + 1 < size ? static_cast<unsigned char>(data[i + 1]) : 0;
      if (next != 0x98 && next != 0x9C) continue;
      copy.replace(i, i + 2, '\xC2', next == 0x98 ? '\x88' : '\x89');
      ++i;
    } else if (byte == kMarkLead && i > copy.copied() && i + 1 < size) {
      // A mark after a base letter that no earlier change took.
      const unsigned char letter = precomposed_letter(static_cast<unsigned char>(data[i - 1]),
                                                      static_cast<unsigned char>(data[i + 1]));
      if (letter == 0) continue;
      copy.replace(i - 1, i + 2, '\xC3', static_cast<char>(letter));
      ++i;
    }
  }
  return copy.result();
}

Text in_classic_form(std::string_view field) {
  Text buffer;
  return Text(in_classic_form(field, buffer));
}

}  // namespace convela
