#pragma once
// ICU's root collation of Windows-1252 texts at secondary strength (letter case
// ignored, accents kept), from a table compiled in: the names of a log sort the
// same as through ICU's collator, without opening it, whose code and data would stay
// in the process's memory for its whole life. For the systems that collate with ICU.

#include <string>
#include <string_view>

namespace aerotally {

// Whether ICU's collation for locale (an ICU locale id, "" for the root collation)
// orders every Windows-1252 text as the root collation does. A locale not known
// here answers false, and goes to ICU.
[[nodiscard]] bool CollatesCp1252AsRoot(std::string_view locale);

// A key whose byte order is the root collation's order of cp1252 texts at secondary
// strength; two keys are equal exactly where ICU finds the texts equal.
[[nodiscard]] std::string Cp1252RootSortKey(std::string_view cp1252);

}  // namespace aerotally
