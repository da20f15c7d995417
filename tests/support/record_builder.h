// Builds small UNIMARC input records for tests: leader, directory, fields, record terminator.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "record/aree.h"
#include "text/number_text.h"

namespace convela::testing {

struct InputField {
  std::string tag;
  std::string text;  // indicators and subfields; the field terminator is added
};

inline std::string unimarc_record(const std::vector<InputField>& fields) {
  std::string directory, data;
  for (const InputField& f : fields) {
    const std::string text = f.text + "\x1E";
    directory += f.tag + as_digits(static_cast<long long>(text.size()), 4) +
                 as_digits(static_cast<long long>(data.size()), 5);
    data += text;
  }
  directory += "\x1E";
  data += "\x1D";
  const long long base = 24 + static_cast<long long>(directory.size());
  const long long length = base + static_cast<long long>(data.size());
  return as_digits(length, 5) + "nam0 22" + as_digits(base, 5) + "   450 " + directory + data;
}

// The bytes AREE appends for one record converted on its own, at the start of a run.
inline std::string converted_alone(const std::string& record, const char* bib, const char* option) {
  std::string out;
  AREE(record, ConversionSettings{bib, target_of(option)}, out);
  return out;
}

}  // namespace convela::testing
