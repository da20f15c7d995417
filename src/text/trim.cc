/*
 * Trims by narrowing views, which copy nothing and stay valid only as long as the bytes they were
 * given; the Text forms copy the result.
 */
#include "text/trim.h"

namespace convela {

std::string_view left_trimmed_view(std::string_view t) {
  size_t start = 0;
  while (start < t.size() && is_white(t[start])) ++start;
  // For a text all white, start equals the size and substr gives an empty view.
  return t.substr(start);
}

namespace {

std::string_view without_trailing_blanks(std::string_view t) {
  size_t end = t.size();
  while (end > 0 && t[end - 1] == ' ') --end;
  return t.substr(0, end);
}

}  // namespace

std::string_view trimmed_view(std::string_view t) {
  return without_trailing_blanks(left_trimmed_view(t));
}

Text left_trimmed(const Text& t) { return Text(left_trimmed_view(t)); }

Text trailing_blanks_removed(const Text& t) { return Text(without_trailing_blanks(t)); }

Text trimmed(const Text& t) { return Text(trimmed_view(t)); }

}  // namespace convela
