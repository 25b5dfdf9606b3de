#pragma once
// The edge between the core's Windows-1252 texts and Qt's strings, and between
// Qt's file names and the core's paths.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace aerotally::app {

[[nodiscard]] QString FromCp1252(std::string_view cp1252);
// Characters that Windows-1252 cannot hold become '?'.
[[nodiscard]] std::string ToCp1252(const QString& text);

[[nodiscard]] std::filesystem::path ToPath(const QString& fileName);
[[nodiscard]] QString FromPath(const std::filesystem::path& path);

}  // namespace aerotally::app
