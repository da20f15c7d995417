// A corpus shaped like real downloads: records made from real ones (the records kept in
// tests/data/unimarc), each taken many times over with small changes (identifiers, title words,
// the number of subject and author fields, accented letters), so that the average size, the fields
// per record and the share of accented letters stay those of the real records. Every record is
// well-formed, one per file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "corpus.h"

namespace convela::corpus {

// `count` files made from `originals` (whole ISO 2709 records), the same for the same seed.
std::vector<GeneratedFile> generate_like(const std::vector<std::string>& originals,
                                         std::size_t count, std::uint32_t seed);

// The whole files ending in .mrc below `folder`, each a record (or a few).
std::vector<std::string> records_in(const std::filesystem::path& folder);

// The shape of a collection of records: what a corpus must match.
struct Shape {
  std::size_t records = 0;
  double bytes_per_record = 0;
  double fields_per_record = 0;
  double accented_share = 0;  // accented letters among all letters of the fields' data
};
Shape shape_of(const std::vector<std::string>& records);

}  // namespace convela::corpus
