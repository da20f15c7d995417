// Key scripts for tests: typed text and named keys in one list.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "console/key.h"

namespace convela::testing {

struct Typed {
  Typed(const char* text) : text(text) {}       // NOLINT: each byte one character key
  Typed(KeyCode code) : code(code) {}           // NOLINT
  Typed(Key key) : code(key.code), ch(key.ch) {}  // NOLINT
  std::string text;
  KeyCode code = KeyCode::Character;
  unsigned char ch = 0;
};

inline std::vector<Key> keys(std::initializer_list<Typed> items) {
  std::vector<Key> out;
  for (const Typed& item : items) {
    if (!item.text.empty()) {
      for (char c : item.text) out.push_back(Key::character(static_cast<unsigned char>(c)));
    } else {
      out.push_back(Key{item.code, item.ch});
    }
  }
  return out;
}

}  // namespace convela::testing
