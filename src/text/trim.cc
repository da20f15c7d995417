#include "text/trim.h"

namespace convela {

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view left_trimmed_view(std::string_view t) {
  size_t start = 0;
  while (start < t.size() && is_white(t[start])) ++start;
  return t.substr(start);
}

std::string_view trimmed_view(std::string_view t) {
  t = left_trimmed_view(t);
  size_t end = t.size();
  while (end > 0 && t[end - 1] == ' ') --end;
  return t.substr(0, end);
}

Text left_trimmed(const Text& t) { return Text(left_trimmed_view(t)); }

Text trailing_blanks_removed(const Text& t) {
  size_t end = t.size();
  while (end > 0 && t[end - 1] == ' ') --end;
  return t.substr(0, end);
}

Text trimmed(const Text& t) { return Text(trimmed_view(t)); }

}  // namespace convela
