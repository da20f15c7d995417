// Whole files read and written as bytes, for tests. A file that cannot be read fails the test
// loudly: a missing fixture must never pass as an empty one.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace convela::testing {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The test data kept in the repository (tests/data).
inline std::filesystem::path data_dir() { return CONVELA_DATA_DIR; }

// A real record kept in tests/data/unimarc, by its path there.
inline std::string sample(const std::string& relative) {
  return read_file(data_dir() / "unimarc" / relative);
}

// The same record as another book: the last seven bytes of its first 001 (all of a shorter one)
// become `n` in decimal, filled with zeros, its length unchanged, so that a folder of copies is not
// a folder of one book saved many times, whose copies the run refuses. A record without a 001 is
// never taken for a copy, nor one whose 001 is too short for the digits: either comes back as it is.
inline std::string numbered(std::string record, long long n) {
  const size_t base = std::stoul(record.substr(12, 5));
  for (size_t entry = 24; entry + 12 <= base - 1; entry += 12) {
    if (record.compare(entry, 3, "001") != 0) continue;
    const size_t length = std::stoul(record.substr(entry + 3, 4)) - 1;  // without its terminator
    const size_t start = base + std::stoul(record.substr(entry + 7, 5));
    std::string digits = std::to_string(n);
    const size_t width = std::min<size_t>(length, 7);
    if (digits.size() > width) return record;
    digits.insert(0, width - digits.size(), '0');
    record.replace(start + length - digits.size(), digits.size(), digits);
    return record;
  }
  return record;
}

// Every real record kept in tests/data/unimarc, in name order.
inline std::vector<std::filesystem::path> all_samples() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data_dir() / "unimarc")) {
    if (entry.path().extension() == ".mrc") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  if (files.size() < 100) throw std::runtime_error("the real records of tests/data are missing");
  return files;
}

}  // namespace convela::testing
