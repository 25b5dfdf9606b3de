#pragma once

#include <string_view>

namespace aerotally {

// A language name (from the settings file, the window or the readme) names a
// file in the program directory only when it is not empty and holds no path
// separator, no ".." and no NUL (which would cut it short on its way to the file
// system); any other name counts as a missing file, so a hand-edited setting
// cannot reach files elsewhere.
[[nodiscard]] inline bool NamesProgramDirectoryFile(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace aerotally
