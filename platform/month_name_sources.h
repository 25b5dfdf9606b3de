#pragma once
// The month names behind LocaleMonthNames, one implementation a system:
// month_names_posix.cpp (ICU's date symbols of every locale) and
// month_names_windows.cpp (the system's data of every locale).

#include <string>
#include <vector>

namespace aerotally {

struct LocaleMonthName {
    std::string utf8;
    int month = 0;  // 1 to 12
};

// The full names and abbreviations of the months, as written and as standing
// alone, of every locale the system knows; a name once for each locale giving it.
[[nodiscard]] std::vector<LocaleMonthName> EveryLocalesMonthNames();

}  // namespace aerotally
