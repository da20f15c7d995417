// The messages CONVELA adds to the screen (a failure, the wait for another run), each shown on
// lines of their own that fit an 80-column console, broken between words, so that no word is
// cut at the console's edge.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "text/text.h"

namespace convela {

// The longest line: one column short of the console's 80, so that no line ends in its last column.
constexpr std::size_t kScreenLineColumns = 79;

// `text` cut into lines of at most kScreenLineColumns bytes: a text that is longer is broken after
// its last ": " that leaves a line short enough ("ERRORE : ... 000.MRC:" / "i record ..."), else at
// the last blank that does; a word longer than a line stands alone on its line. The texts are
// ASCII, as the program writes them.
std::vector<Text> screen_lines(std::string_view text);

// Each of screen_lines(text) shown on a new line.
void show_between_words(Console& console, std::string_view text);

}  // namespace convela
