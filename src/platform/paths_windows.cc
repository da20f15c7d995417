/*
 * Answers questions about Windows paths. Cleaning and splitting work on the text alone and rest on
 * root_length, which marks the part of a path that must not be cut. The other functions turn the
 * UTF-8 text into wide strings for the Windows calls, and turn paths that come back into UTF-8
 * again.
 */
#include "platform/paths.h"

#include <windows.h>

#include "platform/text_windows.h"

namespace convela {

namespace {

bool separator(char c) { return c == '\\' || c == '/'; }

// Where the names of a path start: after "C:", "C:\", "\\server\share\" or "\".
size_t root_length(const std::string& p) {
  if (p.size() >= 2 && separator(p[0]) && separator(p[1])) {
    // A UNC path: the server and the share are its root.
    size_t at = 2;
    // Steps over two names and the separator after each. In "\\srv\share\x" `at` goes from 2 to 6,
    // then to 12, where "x" starts. A path that ends early stops at its size.
    for (int names = 0; names < 2 && at < p.size(); ++names) {
      while (at < p.size() && !separator(p[at])) ++at;
      if (at < p.size()) ++at;
    }
    return at;
  }
  // Gives 3 for "C:\a", 2 for "C:a", 1 for "\a" and 0 for "a".
  size_t at = p.size() >= 2 && p[1] == ':' ? 2 : 0;
  if (at < p.size() && separator(p[at])) ++at;
  return at;
}

std::string without_final_separators(const std::string& path) {
  std::string p = path;
  while (p.size() > root_length(p) && separator(p.back())) p.pop_back();
  return p;
}

// Looks only behind the root, so a name standing directly in a root gives npos, and callers then
// fall back on root_length. "C:\a\b" gives 4, "C:\a" gives npos.
size_t last_separator(const std::string& p) {
  for (size_t i = p.size(); i > root_length(p); --i) {
    if (separator(p[i - 1])) return i - 1;
  }
  return std::string::npos;
}

std::wstring full_path(const std::string& path) {
  std::wstring full(32768, L'\0');
  const DWORD length = GetFullPathNameW(wide_of(path).c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // 0 is a failure; a length not below the buffer's size is the room Windows would have needed,
  // with no path written.
  if (length == 0 || length >= full.size()) return std::wstring();
  full.resize(length);
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return full;
}

}  // namespace

std::string without_final_dots(const std::string& path) {
  std::string p = without_final_separators(path);
  // The dot must stand behind a separator and at least one character past the root: "C:\a\."
  // becomes "C:\a", while "C:\." and "." stay, and so does a name such as "a.".
  while (p.size() > root_length(p) + 1 && p.back() == '.' && separator(p[p.size() - 2])) {
    p = without_final_separators(p.substr(0, p.size() - 1));
  }
  return p;
}

PathKind kind_of_path(const std::string& path) {
  if (path.empty()) return PathKind::Missing;
  const std::wstring wide = wide_of(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  // Folders are settled by their attributes, since CreateFileW as called below does not open a
  // folder.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::Folder;
  // A device (CON, NUL, COM1...) answers too: only a file on a disk is a file.
  const HANDLE h = CreateFileW(as_whole_path(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Only a name Windows keeps for a device answers by its name and not by its whole path.
    const DWORD error = GetLastError();
    // Another error, such as a file held by another program or closed to this user, still shows
    // that the name exists, so it counts as a file.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathKind::Other : PathKind::File;
  }
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  return type == FILE_TYPE_DISK ? PathKind::File : PathKind::Other;
}

std::string folder_holding(const std::string& path) {
  const std::string p = without_final_dots(path);
  const size_t root = root_length(p);
  const size_t at = last_separator(p);
  // "C:\a\b" is cut at 4 and gives "C:\a"; "C:\a" has no separator behind its root and gives "C:\"
  // on the next line.
  if (at != std::string::npos) return p.substr(0, at);
  if (root > 0) return p.substr(0, root);  // in a root, or "C:name"
  return ".";
}

std::string last_name(const std::string& path) {
  const std::string p = without_final_dots(path);
  const size_t at = last_separator(p);
  // Without a separator the name starts where the root ends: "C:a" gives "a", and a root alone
  // gives an empty name.
  return p.substr(at == std::string::npos ? root_length(p) : at + 1);
}

bool enter_folder(const std::string& path) { return SetCurrentDirectoryW(wide_of(path).c_str()) != 0; }

std::string current_folder() {
  std::wstring path(32768, L'\0');
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
  // As in full_path, a length that does not fit means that the buffer holds no path.
  if (length == 0 || length >= path.size()) return std::string();
  path.resize(length);
  return utf8_of_wide(path);
}

std::string whole_path(const std::string& path) {
  const std::wstring full = full_path(path);
  return full.empty() ? path : utf8_of_wide(full);
}

bool is_named(const std::string& name, const std::string& expected) {
  const std::wstring a = wide_of(name);
  const std::wstring b = wide_of(expected);
  // Compares code units with no regard to the user's language; TRUE asks for case to be ignored.
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

bool same_folder(const std::string& a, const std::string& b) {
  const std::wstring first = full_path(a);
  const std::wstring second = full_path(b);
  // The paths are compared as full text, ignoring case, without opening either folder. Testing the
  // first for empty is enough: an empty second cannot equal a first that is not.
  return !first.empty() &&
         CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                              static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace convela
