#include "platform/text_windows.h"

#include <windows.h>

#include <algorithm>

namespace convela {

std::wstring wide_of(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string utf8_of_wide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                      nullptr, nullptr);
  return utf8;
}

// The full path of a file, written so that Windows takes every name as a file's: "\\?\C:\...", or
// "\\?\UNC\server\share\..." in a network folder. So a file named "AUX.mrc", "COM1" or "CON"
// (a shared folder, an unzip tool or Linux can make one) is that file, never the serial port or
// the console.
std::wstring as_whole_path(const std::string& path) {
  std::wstring relative = wide_of(path);
  std::replace(relative.begin(), relative.end(), L'/', L'\\');
  // A path of that form is taken as it stands: "." is no name in it.
  while (relative.rfind(L".\\", 0) == 0) relative.erase(0, 2);
  if (relative == L".") relative.clear();
  const bool absolute = (relative.size() >= 2 && relative[1] == L':') ||
                        (relative.size() >= 2 && relative[0] == L'\\' && relative[1] == L'\\');
  std::wstring full;
  if (absolute) {
    full = relative;
  } else {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(n, L'\0');
    const DWORD got = GetCurrentDirectoryW(n, folder.data());
    folder.resize(got);
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    full = folder + relative;
  }
  if (full.rfind(L"\\\\?\\", 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace convela
