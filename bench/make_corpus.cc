// Writes a generated corpus of UNIMARC records into a folder, one record per file.
// Usage: make_corpus FOLDER COUNT [SEED]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "corpus.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_corpus FOLDER COUNT [SEED]\n";
    return 2;
  }
  const std::string folder = argv[1];
  const auto count = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
  const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1);
  for (const auto& file : convela::corpus::generate(count, seed)) {
    std::ofstream out(folder + "/" + file.name, std::ios::binary);
    out << file.bytes;
    if (!out) {
      std::cerr << "cannot write " << folder << "/" << file.name << "\n";
      return 1;
    }
  }
  return 0;
}
