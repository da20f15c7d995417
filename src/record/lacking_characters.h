// The characters that the specified steps leave as they are and that the target code lacks: the
// catalogue would show each as two or three stray symbols. They are looked at after the steps,
// one character at a time:
// - for IsisMarc, every character U+00A0 to U+00FF is its ISO 8859-1 byte;
// - a character the target lacks gets a stand-in where one exists: a letter that Unicode
//   decomposes into a Latin letter and marks becomes that letter, with its first mark where the
//   two make a letter of the table; a few letters, quotes, dashes and the ellipsis have fixed
//   stand-ins. No stand-in holds "<", ">" or "^", which mean something to the catalogue;
// - a combining mark (U+0300 to U+036F) in the run of marks after a Latin letter is dropped;
// - every other character stays as it is, and the report names it.
#pragma once

#include <cstddef>
#include <string_view>

#include "record/conversion_settings.h"

namespace convela {

// One character of a field that the steps leave as it is: where it starts, its UTF-8 length and
// its code point. The conversion looks for them in its own scan of the field, at its bytes above 7F.
struct LackingCharacter {
  std::size_t at;
  std::size_t length;
  char32_t code;
};

// The character at field[at] when it is such a character: a well-formed UTF-8 sequence above
// U+007F that is neither a non-sorting mark (C2 88, C2 89) nor a letter of the table for `target`
// (C3 xx). Its `length` is 0 when it is not. Bytes that are not well-formed UTF-8 are no
// character: they pass as they are, and are not named.
LackingCharacter lacking_character_at(std::string_view field, std::size_t at, Target target);

// Writes the character's stand-in in the target's code at `at` and returns the end; nullptr,
// writing nothing, when it has none (it then stays as it is).
char* stand_in(char32_t code, Target target, char* at);

// A mark of the block Combining Diacritical Marks, U+0300 to U+036F.
constexpr bool is_combining_diacritic(char32_t code) { return code >= 0x300 && code <= 0x36F; }
// A Unicode letter whose name begins with LATIN.
bool is_latin_letter(char32_t code);
// The first character of the letter's canonical decomposition (NFD) when that is a Latin letter
// followed by marks only ("č" gives "c", "ǿ" gives "ø"); the letter itself otherwise.
char32_t latin_base(char32_t code);
// The fixed stand-in of the character, as CDS/ISIS writes it (the longer table: "ø" gives "o",
// "ß" gives "ss"); empty when it has none.
std::string_view fixed_stand_in(char32_t code);

// Zero-width and direction marks (U+200B to U+200F, U+202A to U+202E, U+2060 to U+2064, U+FEFF):
// nothing a catalogue shows, they are dropped without a word.
constexpr bool is_invisible(char32_t code) {
  return (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x2064) || code == 0xFEFF;
}

// Whether every character of two bytes that starts with `lead` is one that stays as it is and is
// named, whatever stands around it: no stand-in in either target, no Latin letter, no mark (the
// Greek and Cyrillic letters, Hebrew, Arabic). Worked out from the same tables as stand_in.
bool kept_and_named(unsigned char lead);

// Whether the steps' output of a piece of a field ends with a letter: its last byte is a letter
// from A to Z (either case), or the target's code of a table letter that the piece ends with.
// `piece` is what went into the steps, `out_end` the end of what came out.
bool ends_with_a_letter(std::string_view piece, const char* out_end, Target target);

}  // namespace convela
