#include "run/screen_lines.h"

namespace convela {

std::vector<Text> screen_lines(std::string_view text) {
  std::vector<Text> lines;
  while (text.size() > kScreenLineColumns) {
    const std::string_view head = text.substr(0, kScreenLineColumns + 1);
    std::size_t cut = head.rfind(": ");
    std::size_t next = cut + 2;
    if (cut == std::string_view::npos || cut + 1 > kScreenLineColumns || cut == 0) {
      cut = head.rfind(' ');
      next = cut + 1;
      if (cut == std::string_view::npos || cut == 0) {
        // A word longer than a line: up to the blank after it.
        cut = text.find(' ');
        if (cut == std::string_view::npos) break;
        next = cut + 1;
      }
    } else {
      ++cut;  // the colon stays on its line
    }
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(next);
  }
  lines.emplace_back(text);
  return lines;
}

void show_between_words(Console& console, std::string_view text) {
  for (const Text& line : screen_lines(text)) console.show_on_new_line(line);
}

}  // namespace convela
