// The mapping rules written as whole-text replacements and slices, one step after another, each
// over the whole text as the step before left it. Kept as the reference that the one-pass rules
// must equal byte for byte, for every field text.
#pragma once

#include <string>

#include "record/shelf_mark.h"
#include "text/number_text.h"
#include "text/position.h"
#include "support/whole_text_replace.h"
#include "text/slice.h"
#include "text/trim.h"

namespace convela::testing {

inline const std::string kPairA = "\x1F" "a";

// "F from the pair 1F x on", "F after the pair 1F x", "T before the pair 1F x".
inline std::string chained_from_pair_on(const std::string& f, char code) {
  return from_position(f, position(std::string("\x1F") + code, f));
}
inline std::string chained_after_pair(const std::string& f, char code) {
  return from_position(f, position(std::string("\x1F") + code, f) + 2);
}
inline std::string chained_before_pair(const std::string& t, char code) {
  return slice(t, 1, position(std::string("\x1F") + code, t) - 1);
}

inline std::string chained_whole_field(const std::string& f) { return trimmed(f); }

inline std::string chained_title(const std::string& f) { return trimmed(chained_from_pair_on(f, 'a')); }

// Without a $3 after $a, the cut falls before $4; with neither, the name stays whole.
inline std::string chained_author(const std::string& f) {
  const std::string t = chained_from_pair_on(f, 'a');
  if (position("\x1F" "3", t) > 0) return left_trimmed(chained_before_pair(t, '3')) + "\x1E";
  if (position("\x1F" "4", t) > 0) return left_trimmed(chained_before_pair(t, '4')) + "\x1E";
  return trimmed(t);
}

inline std::string chained_series(const std::string& f) {
  const std::string t = chained_from_pair_on(f, 'a');
  if (position("\x1F" "1", t) == 0) return trimmed(t);
  return left_trimmed(chained_before_pair(t, '1')) + "\x1E";
}

inline std::string chained_isbn(const std::string& f) {
  return replace_every(chained_after_pair(f, 'a'), "\x1F" "b", " ");
}

inline std::string chained_code_list(const std::string& f) {
  return replace_every(chained_after_pair(f, 'a'), kPairA, " - ");
}

// Without a $3 after $a (today's embedded volumes), no cut at $3, and the cut at $1 only where
// there is a $1.
inline std::string chained_linked_title(const std::string& f) {
  const std::string t = chained_after_pair(f, 'a');
  if (position("\x1F" "3", t) == 0) {
    if (position("\x1F" "1", t) == 0) return trimmed(t);
    return left_trimmed(chained_before_pair(t, '1')) + "\x1E";
  }
  const std::string before_3 = chained_before_pair(t, '3');
  return left_trimmed(chained_before_pair(before_3, '1')) + "\x1E";
}

// Field 676 as today's exports give it: without a $c, every $9 is read as $c.
inline std::string with_9_as_c(const std::string& f) {
  return position("\x1F" "c", f) > 0 ? f : replace_every(f, "\x1F" "9", "\x1F" "c");
}

inline std::string chained_classification(const std::string& f_as_read) {
  const std::string f = with_9_as_c(f_as_read);
  std::string t = chained_after_pair(f, 'a');
  t = replace_every(t, "\x1F" "c", " - ");
  t = replace_every(t, "\x1F" "v", " (");
  t = replace_every(t, "\x1E", " ed.)\x1E");
  return trimmed(t);
}

// NNSOG is the subject's number in its record.
inline std::string chained_subject(const std::string& f, long long NNSOG) {
  std::string t = slice(f, 3, position("\x1F" "2", f) - 3);
  t = replace_every(t, kPairA, "^N" + in_decimal(NNSOG) + "^1");
  long long NSG = 1;
  while (position("\x1F" "x", t) > 0) {
    NSG = NSG + 1;
    t = replace_first(t, "\x1F" "x", "^" + in_decimal(NSG));
  }
  return trimmed(t) + "\x1E";
}

// The shelf-mark parts as the slices give them, before the three bytes are cut (see shelf_mark.h).
inline std::string chained_class_part(const std::string& f) {
  const std::string t = chained_after_pair(with_9_as_c(f), 'a');
  std::string dewey = slice(t, 1, position("\x1F" "c", t) - 1);
  // SBN's "075." is 075 on the label.
  if (!dewey.empty() && dewey.back() == '.') dewey.pop_back();
  return dewey;
}

}  // namespace convela::testing
