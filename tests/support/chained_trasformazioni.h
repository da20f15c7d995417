// The character conversion as a chain of whole-text replacements, each step over the whole text
// as the step before left it. Kept as the reference the one-pass conversion must equal byte for
// byte, for every input.
#pragma once

#include <string>

#include "record/conversion_settings.h"
#include "record/letter_table.h"
#include "text/replace.h"

namespace convela::testing {

// One step: replace every P by R over the whole text (a text without P stays as it is).
inline void step(std::string& mv, const std::string& p, const std::string& r) {
  if (mv.find(p) != std::string::npos) mv = replace_every(mv, p, r);
}

inline std::string chained_trasformazioni(std::string mv, Target target) {
  step(mv, "\xC2\x88", "<");
  step(mv, "\xC2\x89", ">");
  step(mv, " <", "<");
  step(mv, "< ", "<");
  step(mv, "> ", " >");
  step(mv, "\x1F", "^");
  step(mv, "^b, ", "^b");
  const bool isismarc = target == Target::IsisMarc;
  if (isismarc) {
    step(mv, "[", "||");
    step(mv, "]", "|");
  }
  for (const LetterRow& row : kLetterTable) {
    const int code = isismarc ? row.isismarc : row.cdsisis;
    if (code < 0) continue;
    const std::string letter = {'\xC3', static_cast<char>(row.second_byte)};
    step(mv, letter, std::string(1, static_cast<char>(code)));
  }
  return mv;
}

}  // namespace convela::testing
