#pragma once
// Sorting names the way the user's locale orders them, without regard to letter
// case. On Windows that is the system's own collation of the user's locale, which
// passes over hyphens and apostrophes; elsewhere ICU's, the locale taken from
// LC_ALL, LC_COLLATE or LANG (C, POSIX or nothing set means the root collation).
// Names that compare equal stand in the order of their bytes, so the result never
// depends on the input order.

#include <string>
#include <vector>

namespace aerotally {

// names are Windows-1252 texts.
void SortCaseInsensitive(std::vector<std::string>& names);

}  // namespace aerotally
