#pragma once
// ICU's C API reads UTF-16; the core's texts are Windows-1252.

#include <string>
#include <string_view>

namespace aerotally {

[[nodiscard]] std::u16string Cp1252ToUtf16(std::string_view cp1252);

}  // namespace aerotally
