/*
 * Serves scripted keys in order, then EndOfInput at every further call, without ever waiting.
 */
#include "support/memory_console.h"

namespace convela {

std::optional<Key> ScriptedKeys::next_key(bool) {
  if (keys_.empty()) return Key{KeyCode::EndOfInput, 0};
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

MemoryConsole::MemoryConsole(int rows, int cols, std::vector<Key> keys)
    : MemoryConsole(rows, cols, std::move(keys), std::make_unique<Text>()) {}

// The base is built before errors_, so *errors is read before the move; the Text itself stays put,
// keeping the display's reference good.
MemoryConsole::MemoryConsole(int rows, int cols, std::vector<Key> keys, std::unique_ptr<Text> errors)
    : ScreenConsole(rows, cols, std::make_unique<ScriptedKeys>(std::move(keys)),
                    std::make_unique<MemoryDisplay>(*errors)),
      errors_(std::move(errors)) {}

}  // namespace convela
