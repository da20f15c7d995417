// How many cells a character takes on a terminal, and which characters must not reach it.
#pragma once

namespace convela {

// True for the characters that terminals draw two cells wide: East Asian wide and full-width
// letters (Chinese, Japanese, Korean), and the wide pictographs.
bool is_wide(char32_t ch);

// True for the combining marks that take no cell of their own (Unicode category Mn, such as
// U+0300, the grave accent of an "e" saved decomposed): terminals draw them over the letter before.
bool is_combining_mark(char32_t ch);

// True for the Unicode format characters: bidirectional marks, overrides and isolates,
// zero-width spaces and joiners, the byte-order mark and the like. Shown, they could reorder or
// hide what the screen shows.
bool is_format_character(char32_t ch);

}  // namespace convela
