// Names and texts between the program's UTF-8 and the UTF-16 of the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace convela {

std::wstring wide_of(std::string_view utf8);
std::string utf8_of_wide(std::wstring_view wide);
// The full path of a file, written so that Windows takes every name as a file's ("\\?\C:\...").
std::wstring as_whole_path(const std::string& path);

}  // namespace convela
