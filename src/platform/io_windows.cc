/*
 * Hands the bytes to a Windows handle piece by piece until all are written, or a call fails or
 * takes nothing.
 */
#include "platform/io_windows.h"

#include <windows.h>

#include <algorithm>

namespace convela {

std::size_t write_all(void* handle, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    // WriteFile counts in a 32-bit DWORD, so a piece is at most 1 GiB.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    if (!WriteFile(static_cast<HANDLE>(handle), bytes.data() + done, chunk, &written, nullptr) ||
        written == 0) {
      break;
    }
    done += written;
  }
  return done;
}

}  // namespace convela
