#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace convela {

namespace {

// The path without the separators at its end, a root kept whole.
std::string without_final_separators(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace

PathKind kind_of_path(const std::string& path) {
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0) return PathKind::Missing;
  return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File;
}

std::string folder_holding(const std::string& path) {
  const std::string p = without_final_separators(path);
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

std::string last_name(const std::string& path) {
  const std::string p = without_final_separators(path);
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool enter_folder(const std::string& path) { return chdir(path.c_str()) == 0; }

}  // namespace convela
