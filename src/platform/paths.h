// What the command line needs of the file system: where a path given to the program leads, and
// making a folder the current one. Paths follow the system's own rules (on Windows "\" and "/"
// both separate names, and a drive's root stays a root). One implementation per system.
#pragma once

#include <string>

namespace convela {

// Other: what exists but is neither a folder nor an ordinary file (a device, a FIFO, a socket).
enum class PathKind { Missing, Folder, File, Other };

PathKind kind_of_path(const std::string& path);
// The path with the separators and "." names at its end left out ("X/UNIMARC/." gives
// "X/UNIMARC"); a root, or "." alone, stays as it is.
std::string without_final_dots(const std::string& path);
// The folder holding what `path` names: "." for a name alone, a root for what stands in a root.
std::string folder_holding(const std::string& path);
// The last name of a path, separators at its end left out ("UNIMARC" for "/a/UNIMARC/").
std::string last_name(const std::string& path);
// Makes the folder the current one; false when it cannot be entered.
bool enter_folder(const std::string& path);
// The current folder's whole path, as the system names it; empty when it cannot be told.
std::string current_folder();
// The whole path of an existing folder ("." gives the current folder's); `path` itself when it
// cannot be told.
std::string whole_path(const std::string& path);
// Whether a name is `expected` by the file system's rules: exactly on POSIX, in any case on
// Windows, whose file systems ignore case.
bool is_named(const std::string& name, const std::string& expected);
// Whether two paths lead to the same folder.
bool same_folder(const std::string& a, const std::string& b);

}  // namespace convela
