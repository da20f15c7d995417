// The characters that a record's written fields keep although the target code lacks them (Greek,
// Cyrillic, and for CDS/ISIS the copyright and degree signs, say): the catalogue shows each as two
// or three stray symbols, so the report names them. Each distinct character once, in order of
// first appearance, the first ten; whether there were more.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace convela {

class UnshownCharacters {
 public:
  static constexpr std::size_t kNamed = 10;

  void clear() {
    count_ = 0;
    more_ = false;
  }
  // One character, its UTF-8 bytes (1 to 4).
  void add(std::string_view character) {
    if (more_) return;  // the list is complete
    Named named{};
    named.length = static_cast<unsigned char>(character.copy(named.bytes.data(), named.bytes.size()));
    for (std::size_t k = 0; k < count_; ++k) {
      if (named_[k].bytes == named.bytes && named_[k].length == named.length) return;
    }
    if (count_ == kNamed) {
      more_ = true;
      return;
    }
    named_[count_++] = named;
  }

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  std::string_view operator[](std::size_t k) const {
    return std::string_view(named_[k].bytes.data(), named_[k].length);
  }
  // Whether a character beyond the first ten was met.
  bool more() const { return more_; }

 private:
  struct Named {
    std::array<char, 4> bytes;
    unsigned char length;
  };
  std::array<Named, kNamed> named_{};
  std::size_t count_ = 0;
  bool more_ = false;
};

}  // namespace convela
