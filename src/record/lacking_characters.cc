#include "record/lacking_characters.h"

#include <algorithm>
#include <array>

#include "record/export_form.h"
#include "record/latin_table.h"
#include "record/letter_table.h"
#include "text/byte_scan.h"
#include "text/utf8.h"

namespace convela {

namespace {

// Whether C3 `second` is a letter of the table that `target` has: the steps take it.
bool table_letter(unsigned char second, Target target) { return codes_for(target).code[second] >= 0; }

struct FixedStandIn {
  char32_t code;
  std::string_view text;
  bool cdsisis_only;  // IsisMarc has the character itself in ISO 8859-1
};

// The letters that Unicode does not decompose, the quotes, the dashes and the ellipsis.
constexpr FixedStandIn kFixedStandIns[] = {
    {0x00A0, " ", true},    // no-break space
    {0x00AB, "\"", true},   // «
    {0x00BB, "\"", true},   // »
    {0x00C6, "AE", true},   {0x00D0, "D", true},   {0x00D8, "O", true},   {0x00DE, "TH", true},
    {0x00DF, "ss", true},   {0x00E6, "ae", true},  {0x00F0, "d", true},   {0x00F8, "o", true},
    {0x00FE, "th", true},
    {0x0110, "D", false},   {0x0111, "d", false},  {0x0126, "H", false},  {0x0127, "h", false},
    {0x0131, "i", false},   {0x0141, "L", false},  {0x0142, "l", false},  {0x0152, "OE", false},
    {0x0153, "oe", false},
    // Modifier letters: prime, double prime, turned comma, apostrophe, right and left half ring
    // (the signs of transliteration).
    {0x02B9, "'", false},   {0x02BA, "\"", false}, {0x02BB, "'", false},  {0x02BC, "'", false},
    {0x02BE, "'", false},   {0x02BF, "'", false},
    {0x2010, "-", false},   {0x2011, "-", false},  {0x2012, "-", false},  {0x2013, "-", false},
    {0x2014, "-", false},   {0x2015, "-", false},
    {0x2018, "'", false},   {0x2019, "'", false},  {0x201A, "'", false},  {0x201B, "'", false},
    {0x201C, "\"", false},  {0x201D, "\"", false}, {0x201E, "\"", false},
    {0x2026, "...", false},
    {0x2032, "'", false},   {0x2033, "\"", false},  // prime, double prime
};

constexpr bool fixed_stand_ins_are_safe() {
  char32_t last = 0;
  for (const FixedStandIn& s : kFixedStandIns) {
    if (s.code <= last) return false;  // in order, for the search below
    last = s.code;
    for (const char c : s.text) {
      if (c == '<' || c == '>' || c == '^') return false;
    }
  }
  return true;
}
static_assert(fixed_stand_ins_are_safe(),
              "fixed stand-ins are in order and never hold a character the catalogue reads");

// The second byte of the combining mark U+0300 to U+033F in UTF-8 (after CC), or 0.
unsigned char mark_second_byte(char32_t mark) {
  return mark >= 0x300 && mark <= 0x33F ? static_cast<unsigned char>(0x80 + (mark - 0x300)) : 0;
}

char* write_text(std::string_view text, char* at) { return std::copy(text.begin(), text.end(), at); }

// The blocks of 256 code points that hold a letter of the decompositions: a Greek or Cyrillic
// letter, say, is never looked for in them.
constexpr std::size_t kBlocks = 0x1100;
constexpr std::array<bool, kBlocks> decomposed_blocks() {
  std::array<bool, kBlocks> blocks{};
  for (const LatinDecomposition& d : kLatinDecompositions) blocks[d.letter >> 8] = true;
  return blocks;
}
constexpr std::array<bool, kBlocks> kDecomposedBlocks = decomposed_blocks();

// The letter's row among the decompositions; nullptr when it has none.
const LatinDecomposition* find_decomposition(char32_t code) {
  if (code >> 8 >= kBlocks || !kDecomposedBlocks[code >> 8]) return nullptr;
  const auto* const letter =
      std::lower_bound(std::begin(kLatinDecompositions), std::end(kLatinDecompositions), code,
                       [](const LatinDecomposition& d, char32_t c) { return d.letter < c; });
  return letter != std::end(kLatinDecompositions) && letter->letter == code ? letter : nullptr;
}

const FixedStandIn* find_fixed(char32_t code) {
  const auto* const fixed =
      std::lower_bound(std::begin(kFixedStandIns), std::end(kFixedStandIns), code,
                       [](const FixedStandIn& s, char32_t c) { return s.code < c; });
  return fixed != std::end(kFixedStandIns) && fixed->code == code ? fixed : nullptr;
}

}  // namespace

bool is_latin_letter(char32_t code) {
  if (code < 0x80) return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
  return in_ranges(kLatinLetters, code);
}

char32_t latin_base(char32_t code) {
  const LatinDecomposition* const letter = find_decomposition(code);
  return letter != nullptr ? letter->base : code;
}

std::string_view fixed_stand_in(char32_t code) {
  const FixedStandIn* const fixed = find_fixed(code);
  return fixed != nullptr ? fixed->text : std::string_view();
}

LackingCharacter next_lacking_character(std::string_view field, std::size_t from, Target target) {
  const auto* const data = reinterpret_cast<const unsigned char*>(field.data());
  const std::size_t size = field.size();
  for (std::size_t i = from; i < size; ++i) {
    if (data[i] < 0x80) {
      // Plain ASCII is skipped in bulk: most of a field is.
      i = find_non_ascii(field, i);
      if (i == size) break;
    }
    if (i + 1 < size) {
      const unsigned char next = data[i + 1];
      if ((data[i] == 0xC2 && (next == 0x88 || next == 0x89)) ||
          (data[i] == 0xC3 && table_letter(next, target))) {
        ++i;  // the steps take the two bytes
        continue;
      }
    }
    const Utf8Sequence sequence = utf8_sequence(field.substr(i));
    if (sequence.status == Utf8Sequence::Valid) return {i, sequence.length, sequence.code};
  }
  return {size, 0, 0};
}

char* stand_in(char32_t code, Target target, char* at) {
  if (target == Target::IsisMarc && code >= 0xA0 && code <= 0xFF) {
    *at++ = static_cast<char>(code);
    return at;
  }
  const FixedStandIn* const fixed = find_fixed(code);
  if (fixed != nullptr && (target == Target::CdsIsis || !fixed->cdsisis_only)) {
    return write_text(fixed->text, at);
  }
  const LatinDecomposition* const letter = find_decomposition(code);
  if (letter == nullptr) return nullptr;
  if (letter->base < 0x80) {
    // With its first mark, where the two make a letter of the table that the target has.
    const unsigned char second =
        precomposed_letter(static_cast<unsigned char>(letter->base), mark_second_byte(letter->first_mark));
    const int with_mark = second != 0 ? codes_for(target).code[second] : -1;
    *at++ = static_cast<char>(with_mark >= 0 ? with_mark : static_cast<int>(letter->base));
    return at;
  }
  // A letter such as ø, which the target may lack in turn.
  return stand_in(letter->base, target, at);
}

bool ends_with_a_letter(std::string_view piece, const char* out_end, Target target) {
  const auto last = static_cast<unsigned char>(out_end[-1]);
  if (last < 0x80) return is_latin_letter(last);
  // A byte above 7F that the steps wrote is a table letter; one they did not is a stray byte.
  const std::size_t n = piece.size();
  const auto byte = [&](std::size_t from_end) { return static_cast<unsigned char>(piece[n - from_end]); };
  if (n >= 2 && byte(2) == 0xC3 && table_letter(byte(1), target)) return true;
  // A capital A with tilde gives C3, which takes a stray second byte of a later row after it.
  return n >= 3 && byte(3) == 0xC3 && byte(2) == 0x83 && byte(1) > 0x83 && table_letter(byte(1), target);
}

}  // namespace convela
