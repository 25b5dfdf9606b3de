#pragma once
// The sort keys behind SortCaseInsensitive, one implementation a system:
// collation_posix.cpp (ICU, the locale from the environment) and
// collation_windows.cpp (the system's own collation of the user's locale).

#include <string>
#include <vector>

namespace aerotally {

// A key for each of names (Windows-1252 texts) whose byte order is the locale's
// order of the names, letter case ignored and accents kept; empty when the system
// has no collation to offer, and the caller falls back to the names' bytes.
[[nodiscard]] std::vector<std::string> CaseInsensitiveSortKeys(const std::vector<std::string>& names);

}  // namespace aerotally
