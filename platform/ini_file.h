#pragma once
// INI files with the semantics of the platform's private-profile API. Every call
// reads the file afresh (nothing is cached), so a value written by one operation is
// what the next one reads, and other programs may change the file in between.
//
// Reading: section and key names match without regard to ASCII letter case; the
// value is the text after the first '=' of the first matching key line in the
// first matching section, with blanks and tabs trimmed at both ends and one pair
// of enclosing quotes (" or ') removed. A missing file, section or key gives the
// default. Lines are cut with the text-file rules (CR LF, LF, CR). Names and
// values end at their first NUL, as the platform's C strings do.
//
// Writing one key rewrites only that key's line (keeping the key's spelling in the
// file), or appends "key=value" after the section's last key line, or appends the
// section at the end of the file; every other line and comment stays. The file is
// created on the first write and always written whole, with CR LF after each line.
// A failed write raises FileCreateError and leaves the old file as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace aerotally {

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    [[nodiscard]] std::string ReadString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const;
    // A value that is not a whole number counts as missing.
    [[nodiscard]] std::int32_t ReadInteger(std::string_view section, std::string_view key,
                                           std::int32_t defaultValue) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value) const;
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value) const;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace aerotally
