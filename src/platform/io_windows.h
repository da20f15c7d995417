#pragma once

#include <cstddef>
#include <string_view>

namespace convela {

// Writes all the bytes to a Windows handle (a file, the console, a pipe); gives up on an error
// (a full disk). Returns how many bytes were written.
std::size_t write_all(void* handle, std::string_view bytes);

}  // namespace convela
