// Writes a generated corpus of UNIMARC records into a folder, one record per file, or tells the
// shape of a folder of records.
// Usage: make_corpus FOLDER COUNT [SEED] [real]
//          synthetic records (the default), or with "real" records made from the real ones kept
//          in tests/data/unimarc, shaped like real downloads;
//        make_corpus --shape FOLDER
//          the folder's records: how many, bytes and fields per record, accented letters among
//          letters.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "corpus.h"
#include "real_corpus.h"

int main(int argc, char** argv) {
  using namespace convela::corpus;
  if (argc == 3 && std::string(argv[1]) == "--shape") {
    const Shape shape = shape_of(records_in(argv[2]));
    std::printf("%zu records: %.0f bytes and %.1f fields per record, %.2f%% of letters accented\n",
                shape.records, shape.bytes_per_record, shape.fields_per_record,
                100 * shape.accented_share);
    return 0;
  }
  if (argc < 3) {
    std::cerr << "usage: make_corpus FOLDER COUNT [SEED] [real] | make_corpus --shape FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  const auto count = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
  const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1);
  const bool real = argc > 4 && std::string(argv[4]) == "real";
  std::vector<GeneratedFile> files;
  if (real) {
    const std::vector<std::string> originals = records_in(CONVELA_REAL_RECORDS);
    if (originals.empty()) {
      std::cerr << "no real records in " << CONVELA_REAL_RECORDS << "\n";
      return 1;
    }
    files = generate_like(originals, count, seed);
  } else {
    files = generate(count, seed);
  }
  for (const auto& file : files) {
    std::ofstream out(folder + "/" + file.name, std::ios::binary);
    out << file.bytes;
    if (!out) {
      std::cerr << "cannot write " << folder << "/" << file.name << "\n";
      return 1;
    }
  }
  return 0;
}
