// Generates varied UNIMARC records (ISO 2709, UTF-8), one per file, for benchmarks and for the
// interoperability tests: every mapped tag and many dropped ones, repeated and missing subfields,
// accented letters with and without a row in the letter table, non-sorting marks, brackets, long
// fields, the file endings the length check accepts, and a few damaged records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace convela::corpus {

struct GeneratedFile {
  std::string name;
  std::string bytes;
};

// One field of a record: its tag and its data without the terminator.
struct Field {
  std::string tag;
  std::string data;
};

// The ISO 2709 record of these fields: `leader` with the record length and base address filled
// in, then the directory and the fields, each ended by its terminator, and the record terminator.
std::string record_of(const std::string& leader, const std::vector<Field>& fields);

// `count` files, the same for the same seed.
std::vector<GeneratedFile> generate(std::size_t count, std::uint32_t seed);

// `count` files named PREFIX-000001.mrc and on, each holding what `bytes` gives next.
std::vector<GeneratedFile> numbered_files(const char* prefix, std::size_t count,
                                          const std::function<std::string()>& bytes);

}  // namespace convela::corpus
