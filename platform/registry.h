#pragma once
// The game's install directory as its installer left it in the registry: value
// "directory" of the key "\Software\Ubi Soft\IL-2 Sturmovik" under
// HKEY_LOCAL_MACHINE. The registry is only ever read.
//
// On Windows that is the real registry: the 32-bit view first, where the 32-bit
// game's installer writes, then the 64-bit view. Elsewhere the game runs under
// Wine, which keeps that part of the registry in the prefix's "system.reg"; the
// value there is a Windows path, turned into the real path inside the prefix.

#include <filesystem>
#include <optional>
#include <string>

namespace aerotally {

// No value when the key does not exist (or, under Wine, no prefix is found); an
// empty text when the key holds no usable "directory". The text is Windows-1252,
// as the settings file stores it; a trailing separator in the value is kept.
[[nodiscard]] std::optional<std::string> ReadGameInstallDirectory();

// The Wine prefix the game would run in: $WINEPREFIX, else ~/.wine; none when
// neither variable is set.
[[nodiscard]] std::optional<std::filesystem::path> WinePrefixFromEnvironment();

// The key from winePrefix/system.reg, also under "Software\Wow6432Node" as a 64-bit
// prefix keeps it. The value's drive is found through the prefix's
// "dosdevices/<drive>:" links (or "drive_c" for C: when there are none); a value
// whose drive the prefix does not know, or that is no drive path, gives empty text.
[[nodiscard]] std::optional<std::string> ReadGameInstallDirectoryFromWinePrefix(
    const std::filesystem::path& winePrefix);

}  // namespace aerotally
