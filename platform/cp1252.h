#pragma once
// Windows-1252 is the code page of every text inside the core; UTF-8 is what the
// terminal, the widgets and the file system speak. Convert only at those edges.

#include <filesystem>
#include <string>
#include <string_view>

namespace aerotally {

// Every byte maps to a character; the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
[[nodiscard]] std::string Cp1252ToUtf8(std::string_view cp1252);
// The same characters in UTF-16, as ICU reads them: one unit each, as every code
// point of the code page lies below U+10000.
[[nodiscard]] std::u16string Cp1252ToUtf16(std::string_view cp1252);

// Characters that Windows-1252 cannot hold, and malformed UTF-8, become '?'.
[[nodiscard]] std::string Utf8ToCp1252(std::string_view utf8);

// The letters of the code page: A to Z, a to z and the accented ones.
[[nodiscard]] bool IsCp1252Letter(char c);
// Upper-case letters, accented ones included, turned into lower case.
[[nodiscard]] std::string Cp1252ToLower(std::string_view cp1252);

// File names: the file system's UTF-8 names as Windows-1252 texts and back.
[[nodiscard]] std::string PathToCp1252(const std::filesystem::path& path);
[[nodiscard]] std::filesystem::path PathFromCp1252(std::string_view cp1252);
// And the UTF-8 of the terminal: std::filesystem::path(std::string) would take the
// system's narrow code page instead, which on Windows is not UTF-8.
[[nodiscard]] std::string PathToUtf8(const std::filesystem::path& path);
[[nodiscard]] std::filesystem::path PathFromUtf8(std::string_view utf8);

}  // namespace aerotally
