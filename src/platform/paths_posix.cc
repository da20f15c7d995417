/*
 * Answers questions about POSIX paths, some from the text alone and some by asking the system. The
 * functions that split a path first clean its end with without_final_dots, so "/a/b/." is split as
 * "/a/b" is. Those that ask the system follow symbolic links, as stat, chdir and realpath do.
 */
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace convela {

namespace {

// The path without the separators at its end, a root kept whole.
std::string without_final_separators(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace

std::string without_final_dots(const std::string& path) {
  // Dots and separators are taken off in turn: "a/./." becomes "a/./", then "a/.", then "a/", then
  // "a".
  std::string p = without_final_separators(path);
  while (p.size() > 2 && p.ends_with("/.")) p = without_final_separators(p.substr(0, p.size() - 1));
  return p;
}

PathKind kind_of_path(const std::string& path) {
  struct stat status {};
  // Whatever makes stat fail counts as Missing, a link that leads nowhere included.
  if (path.empty() || stat(path.c_str(), &status) != 0) return PathKind::Missing;
  if (S_ISDIR(status.st_mode)) return PathKind::Folder;
  return S_ISREG(status.st_mode) ? PathKind::File : PathKind::Other;
}

std::string folder_holding(const std::string& path) {
  const std::string p = without_final_dots(path);
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the slash is at 0, and cutting there would give an empty path instead of the root.
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

std::string last_name(const std::string& path) {
  const std::string p = without_final_dots(path);
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool enter_folder(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string current_folder() {
  std::string path(4096, '\0');
  if (getcwd(path.data(), path.size()) == nullptr) return std::string();
  // getcwd ends the path with a zero byte; the unused rest of the buffer is cut off there.
  path.resize(path.find('\0'));
  return path;
}

std::string whole_path(const std::string& path) {
  // Given a null buffer, realpath allocates the result with malloc, so it is copied and then
  // freed.
  char* const resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string whole(resolved);
  free(resolved);
  return whole;
}

bool is_named(const std::string& name, const std::string& expected) { return name == expected; }

bool same_folder(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // An inode number is unique only within its device, so both must match. If either path cannot be
  // looked up, the answer is false.
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace convela
