#pragma once
// The names of the months in every language the system knows, for reading dates
// that the game wrote in the user's locale ("9 juin 2010", "09-Jun-2010").

#include <string>
#include <unordered_map>

namespace aerotally {

// Full names and abbreviations of every locale, in Windows-1252 lower case and
// without a final dot, each with its month from 1 to 12. Names that Windows-1252
// cannot write, or that hold more than letters, are left out; a name that means
// different months in different languages stands for the month most of them give
// it. Built on first use, which may take a fraction of a second (ICU on Linux,
// the system's locale data on Windows).
[[nodiscard]] const std::unordered_map<std::string, int>& LocaleMonthNames();

}  // namespace aerotally
