#include "text/trim.h"

namespace convela {

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Text left_trimmed(const Text& t) {
  size_t start = 0;
  while (start < t.size() && is_white(t[start])) ++start;
  return t.substr(start);
}

Text trailing_blanks_removed(const Text& t) {
  size_t end = t.size();
  while (end > 0 && t[end - 1] == ' ') --end;
  return t.substr(0, end);
}

Text trimmed(const Text& t) { return trailing_blanks_removed(left_trimmed(t)); }

}  // namespace convela
