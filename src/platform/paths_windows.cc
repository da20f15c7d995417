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
    for (int names = 0; names < 2 && at < p.size(); ++names) {
      while (at < p.size() && !separator(p[at])) ++at;
      if (at < p.size()) ++at;
    }
    return at;
  }
  size_t at = p.size() >= 2 && p[1] == ':' ? 2 : 0;
  if (at < p.size() && separator(p[at])) ++at;
  return at;
}

std::string without_final_separators(const std::string& path) {
  std::string p = path;
  while (p.size() > root_length(p) && separator(p.back())) p.pop_back();
  return p;
}

size_t last_separator(const std::string& p) {
  for (size_t i = p.size(); i > root_length(p); --i) {
    if (separator(p[i - 1])) return i - 1;
  }
  return std::string::npos;
}

}  // namespace

PathKind kind_of_path(const std::string& path) {
  if (path.empty()) return PathKind::Missing;
  const DWORD attributes = GetFileAttributesW(wide_of(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

std::string folder_holding(const std::string& path) {
  const std::string p = without_final_separators(path);
  const size_t root = root_length(p);
  const size_t at = last_separator(p);
  if (at != std::string::npos) return p.substr(0, at);
  if (root > 0) return p.substr(0, root);  // in a root, or "C:name"
  return ".";
}

std::string last_name(const std::string& path) {
  const std::string p = without_final_separators(path);
  const size_t at = last_separator(p);
  return p.substr(at == std::string::npos ? root_length(p) : at + 1);
}

bool enter_folder(const std::string& path) { return SetCurrentDirectoryW(wide_of(path).c_str()) != 0; }

}  // namespace convela
