// What the command line needs of the file system: where a path given to the program leads, and
// making a folder the current one. Paths follow the system's own rules (on Windows "\" and "/"
// both separate names, and a drive's root stays a root). One implementation per system.
#pragma once

#include <string>

namespace convela {

enum class PathKind { Missing, Folder, File };

PathKind kind_of_path(const std::string& path);
// The folder holding what `path` names: "." for a name alone, a root for what stands in a root.
std::string folder_holding(const std::string& path);
// The last name of a path, separators at its end left out ("UNIMARC" for "/a/UNIMARC/").
std::string last_name(const std::string& path);
// Makes the folder the current one; false when it cannot be entered.
bool enter_folder(const std::string& path);

}  // namespace convela
