#pragma once
// The platform's errors. Their messages are the German texts users know from the
// platform, in Windows-1252 like every text inside the core.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace aerotally {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Datei %s kann nicht geöffnet werden"
class FileOpenError : public PlatformError {
public:
    explicit FileOpenError(const std::filesystem::path& path);
};

// "Datei %s kann nicht erstellt werden"
class FileCreateError : public PlatformError {
public:
    explicit FileCreateError(const std::filesystem::path& path);
};

// "'%s' ist kein gültiger Integerwert"
class IntegerConversionError : public PlatformError {
public:
    explicit IntegerConversionError(std::string_view text);
};

// "'%s' ist keine gültige Datums- und Uhrzeitangabe"
class DateTimeConversionError : public PlatformError {
public:
    explicit DateTimeConversionError(std::string_view text);
};

// "Der Index der Liste überschreitet das Maximum (%d)"
class ListIndexError : public PlatformError {
public:
    explicit ListIndexError(std::int64_t index);
};

}  // namespace aerotally
