#pragma once
// The built-in German texts of the text table, indices 0 to kTextCount - 1, in
// Windows-1252.
// Their spelling is the program's own and stays as it is: language files and the
// readme refer to these texts.

#include <span>
#include <string_view>

namespace aerotally {

[[nodiscard]] std::span<const std::string_view> BuiltInTexts();

}  // namespace aerotally
