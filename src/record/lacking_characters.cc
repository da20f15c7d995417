#include "record/lacking_characters.h"

#include <algorithm>
#include <array>

#include "record/export_form.h"
#include "record/latin_table.h"
#include "record/letter_table.h"
#include "text/utf8.h"

namespace convela {

namespace {

// Whether C3 `second` is a letter of the table that `target` has: the steps take it.
bool table_letter(unsigned char second, Target target) { return codes_for(target).code[second] >= 0; }

struct FixedStandIn {
  char32_t code;
  std::string_view text;
};

// The letters that Unicode does not decompose, the quotes, the dashes and the ellipsis, each with
// its stand-in. Those up to U+00FF are for CDS/ISIS only: IsisMarc has them in ISO 8859-1.
constexpr FixedStandIn kFixedStandIns[] = {
    {0x00A0, " "},    // no-break space
    {0x00AB, "\""},   // «
    {0x00BB, "\""},   // »
    {0x00C6, "AE"},   // Æ
    {0x00D0, "D"},    // Ð
    {0x00D8, "O"},    // Ø
    {0x00DE, "TH"},   // Þ
    {0x00DF, "ss"},   // ß
    {0x00E6, "ae"},   // æ
    {0x00F0, "d"},    // ð
    {0x00F8, "o"},    // ø
    {0x00FE, "th"},   // þ
    {0x0110, "D"},    // Đ
    {0x0111, "d"},    // đ
    {0x0126, "H"},    // Ħ
    {0x0127, "h"},    // ħ
    {0x0131, "i"},    // ı
    {0x0141, "L"},    // Ł
    {0x0142, "l"},    // ł
    {0x0152, "OE"},   // Œ
    {0x0153, "oe"},   // œ
    {0x02B9, "'"},    // ʹ modifier letter prime
    {0x02BA, "\""},   // ʺ modifier letter double prime
    {0x02BB, "'"},    // ʻ modifier letter turned comma
    {0x02BC, "'"},    // ʼ modifier letter apostrophe
    {0x02BE, "'"},    // ʾ modifier letter right half ring
    {0x02BF, "'"},    // ʿ modifier letter left half ring
    {0x2010, "-"},    // ‐ hyphen
    {0x2011, "-"},    // ‑ non-breaking hyphen
    {0x2012, "-"},    // ‒ figure dash
    {0x2013, "-"},    // – en dash
    {0x2014, "-"},    // — em dash
    {0x2015, "-"},    // ― horizontal bar
    {0x2018, "'"},    // ‘
    {0x2019, "'"},    // ’
    {0x201A, "'"},    // ‚
    {0x201B, "'"},    // ‛
    {0x201C, "\""},   // “
    {0x201D, "\""},   // ”
    {0x201E, "\""},   // „
    {0x2026, "..."},  // … ellipsis
    {0x2032, "'"},    // ′ prime
    {0x2033, "\""},   // ″ double prime
};

constexpr bool fixed_stand_ins_are_safe() {
  char32_t last = 0;
  for (const FixedStandIn& s : kFixedStandIns) {
    if (s.code <= last) return false;  // in order, for the search below
    last = s.code;
    if (s.text.size() > 3) return false;  // the looked-up stand-ins hold three bytes
    for (const char c : s.text) {
      if (c == '<' || c == '>' || c == '^') return false;
    }
  }
  return true;
}
static_assert(fixed_stand_ins_are_safe(),
              "fixed stand-ins are in order, at most three bytes long, and never hold a character "
              "the catalogue reads");

// The second byte of the combining mark U+0300 to U+033F in UTF-8 (after CC), or 0.
unsigned char mark_second_byte(char32_t mark) {
  return mark >= 0x300 && mark <= 0x33F ? static_cast<unsigned char>(0x80 + (mark - 0x300)) : 0;
}

char* write_text(std::string_view text, char* at) { return std::copy(text.begin(), text.end(), at); }

// The blocks of 256 code points, each with what it holds: a letter of the decompositions, a fixed
// stand-in, a Latin letter. A Greek or Cyrillic letter, say, is never looked for in the tables.
// The blocks reach U+10FFFF, the last code point.
enum BlockHolds : unsigned char {
  kDecomposed = 1,  // a letter of the decompositions
  kFixed = 2,       // a fixed stand-in
  kLatin = 4,       // a Latin letter
};
constexpr std::size_t kBlocks = 0x1100;
using BlockFlags = std::array<unsigned char, kBlocks>;
// The blocks of the code points `first` to `last`, given the flag.
constexpr void mark(BlockFlags& blocks, char32_t first, char32_t last, BlockHolds holds) {
  for (char32_t block = first >> 8; block <= last >> 8 && block < kBlocks; ++block) blocks[block] |= holds;
}
constexpr BlockFlags block_flags() {
  BlockFlags blocks{};
  for (const LatinDecomposition& d : kLatinDecompositions) mark(blocks, d.letter, d.letter, kDecomposed);
  for (const FixedStandIn& f : kFixedStandIns) mark(blocks, f.code, f.code, kFixed);
  for (const CodeRange& r : kLatinLetters) mark(blocks, r.first, r.last, kLatin);
  return blocks;
}
constexpr BlockFlags kBlockFlags = block_flags();
// Whether the block of `code` holds any of `holds`.
constexpr bool in_a_block(char32_t code, unsigned holds) {
  return code >> 8 < kBlocks && (kBlockFlags[code >> 8] & holds) != 0;
}

// The letter's row among the decompositions; nullptr when it has none.
const LatinDecomposition* find_decomposition(char32_t code) {
  if (!in_a_block(code, kDecomposed)) return nullptr;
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

// Below U+0250 (Latin-1 Supplement, Latin Extended-A and -B: the letters of most names in a
// catalogue) the answers are looked up rather than searched for.
constexpr char32_t kLookedUp = 0x250;

constexpr std::array<bool, kLookedUp> latin_letters_looked_up() {
  std::array<bool, kLookedUp> letters{};
  for (char32_t code = 0; code < kLookedUp; ++code) letters[code] = in_ranges(kLatinLetters, code);
  return letters;
}
constexpr std::array<bool, kLookedUp> kLatinLettersLookedUp = latin_letters_looked_up();

// A stand-in as stand_in_by_rules writes it: a fixed one of at most three bytes, or one letter.
struct LookedUpStandIn {
  std::array<char, 3> bytes;
  unsigned char length;  // 0: none
};
using StandInTable = std::array<LookedUpStandIn, kLookedUp>;

char* stand_in_by_rules(char32_t code, Target target, char* at) {
  if (target == Target::IsisMarc && code >= 0xA0 && code <= 0xFF) {
    *at++ = static_cast<char>(code);
    return at;
  }
  // IsisMarc has taken U+00A0 to U+00FF above.
  if (const FixedStandIn* const fixed = find_fixed(code)) return write_text(fixed->text, at);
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
  return stand_in_by_rules(letter->base, target, at);
}

StandInTable stand_ins_looked_up(Target target) {
  StandInTable table{};
  for (char32_t code = 0x80; code < kLookedUp; ++code) {
    char* const end = stand_in_by_rules(code, target, table[code].bytes.data());
    if (end != nullptr) table[code].length = static_cast<unsigned char>(end - table[code].bytes.data());
  }
  return table;
}

// Worked out once, by the rules themselves, on first use; never changed after.
const StandInTable& looked_up_stand_ins(Target target) {
  static const StandInTable isismarc = stand_ins_looked_up(Target::IsisMarc);
  static const StandInTable cdsisis = stand_ins_looked_up(Target::CdsIsis);
  return target == Target::IsisMarc ? isismarc : cdsisis;
}

// The leads of two-byte characters (C2 to DF) whose 64 characters all stay as they are: none in
// a block that holds a letter of the decompositions, a fixed stand-in or a Latin letter, none a
// combining mark, none one IsisMarc has in ISO 8859-1 (C2 and C3 give U+0080 to U+00FF).
constexpr std::array<bool, 256> leads_kept_and_named() {
  std::array<bool, 256> kept{};
  for (unsigned lead = 0xC4; lead <= 0xDF; ++lead) {
    const char32_t first = (lead & 0x1F) << 6;
    const char32_t last = first + 0x3F;
    kept[lead] = !in_a_block(first, kDecomposed | kFixed | kLatin) &&
                 !in_a_block(last, kDecomposed | kFixed | kLatin) && !is_combining_diacritic(first) &&
                 !is_combining_diacritic(last);
  }
  return kept;
}
constexpr std::array<bool, 256> kLeadsKeptAndNamed = leads_kept_and_named();

}  // namespace

bool kept_and_named(unsigned char lead) { return kLeadsKeptAndNamed[lead]; }

bool is_latin_letter(char32_t code) {
  if (code < kLookedUp) return kLatinLettersLookedUp[code];
  if (!in_a_block(code, kLatin)) return false;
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

LackingCharacter lacking_character_at(std::string_view field, std::size_t at, Target target) {
  const auto lead = static_cast<unsigned char>(field[at]);
  if (at + 1 < field.size()) {
    const auto next = static_cast<unsigned char>(field[at + 1]);
    // The steps take these two bytes.
    if ((lead == 0xC2 && (next == 0x88 || next == 0x89)) || (lead == 0xC3 && table_letter(next, target))) {
      return {at, 0, 0};
    }
  }
  const Utf8Sequence sequence = utf8_sequence(field.substr(at));
  if (sequence.status != Utf8Sequence::Valid) return {at, 0, 0};
  return {at, sequence.length, sequence.code};
}

char* stand_in(char32_t code, Target target, char* at) {
  if (code >= kLookedUp) return in_a_block(code, kDecomposed | kFixed) ? stand_in_by_rules(code, target, at) : nullptr;
  const LookedUpStandIn& looked_up = looked_up_stand_ins(target)[code];
  if (looked_up.length == 0) return nullptr;
  return std::copy(looked_up.bytes.begin(), looked_up.bytes.begin() + looked_up.length, at);
}

bool ends_with_a_letter(std::string_view piece, const char* out_end, Target target) {
  const auto last = static_cast<unsigned char>(out_end[-1]);
  if (last < 0x80) return is_latin_letter(last);
  // A byte above 7F that the steps wrote is a table letter; one they did not is a stray byte.
  const std::size_t n = piece.size();
  const auto byte = [&](std::size_t from_end) { return static_cast<unsigned char>(piece[n - from_end]); };
  if (n >= 2 && byte(2) == 0xC3 && table_letter(byte(1), target)) return true;
  // A capital A with tilde gives C3, which takes a stray second byte of a later row after it.
  const LetterCodes& codes = codes_for(target);
  return n >= 3 && byte(3) == 0xC3 && gives_lead(codes, byte(2)) && pairs_with_given_lead(codes, byte(1));
}

}  // namespace convela
