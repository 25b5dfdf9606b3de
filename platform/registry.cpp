#include "platform/registry.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/small_text_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace aerotally {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kGameKey = "Software\\Ubi Soft\\IL-2 Sturmovik";
constexpr std::string_view kGameKey64 = "Software\\Wow6432Node\\Ubi Soft\\IL-2 Sturmovik";
constexpr std::string_view kValueName = "directory";

}  // namespace

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// A text of system.reg from pos up to the unescaped terminator, with Wine's escapes
// decoded: \\, \", \a \b \e \f \n \r \t \v, \x and up to four hex digits (one
// UTF-16 unit), up to three octal digits; any other escaped character is itself.
struct EscapedText {
    std::u16string text;
    std::size_t end = 0;  // just past the terminator
};

std::optional<EscapedText> ParseEscaped(std::string_view line, std::size_t pos, char terminator) {
    static constexpr std::string_view kLetters = "abefnrtv";
    static constexpr std::array<char16_t, 8> kControls{'\a', '\b', 0x1B, '\f', '\n', '\r', '\t', '\v'};
    EscapedText result;
    while (pos < line.size() && line[pos] != terminator) {
        const char c = line[pos++];
        if (c != '\\' || pos == line.size()) {
            result.text.push_back(static_cast<unsigned char>(c));
            continue;
        }
        const char escaped = line[pos++];
        if (auto letter = kLetters.find(escaped); letter != std::string_view::npos) {
            result.text.push_back(kControls[letter]);
        } else if (escaped == 'x') {
            char16_t unit = 0;
            for (int digits = 0; digits < 4 && pos < line.size() && IsHexDigit(line[pos]); ++digits) {
                unit = static_cast<char16_t>(unit * 16 + HexValue(line[pos++]));
            }
            result.text.push_back(unit);
        } else if (escaped >= '0' && escaped <= '7') {
            char16_t unit = static_cast<char16_t>(escaped - '0');
            for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7'; ++digits) {
                unit = static_cast<char16_t>(unit * 8 + (line[pos++] - '0'));
            }
            result.text.push_back(unit);
        } else {
            result.text.push_back(static_cast<unsigned char>(escaped));
        }
    }
    if (pos >= line.size()) return std::nullopt;
    result.end = pos + 1;
    return result;
}

bool SameNameIgnoringAsciiCase(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        AppendUtf8(out, c);
    }
    return out;
}

// The key's section header "[name] timestamp": the decoded name.
std::optional<std::u16string> SectionName(std::string_view line) {
    if (line.empty() || line.front() != '[') return std::nullopt;
    auto name = ParseEscaped(line, 1, ']');
    if (!name) return std::nullopt;
    return std::move(name->text);
}

// The value "directory" of a key's lines: a string value as text, any other kind
// as empty text; none when the key has no such value.
std::optional<std::string> DirectoryValue(std::string_view line) {
    if (line.empty() || line.front() != '"') return std::nullopt;
    auto name = ParseEscaped(line, 1, '"');
    if (!name || !SameNameIgnoringAsciiCase(name->text, kValueName)) return std::nullopt;
    std::string_view rest = line.substr(name->end);
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    rest.remove_prefix(1);
    for (std::string_view stringKind : {"\"", "str(2):\""}) {  // REG_SZ, REG_EXPAND_SZ
        if (!rest.starts_with(stringKind)) continue;
        auto value = ParseEscaped(rest, stringKind.size(), '"');
        if (!value) return std::string();
        // A string ends at its first NUL, as the registry's readers take it.
        return Utf16ToUtf8(std::u16string_view(value->text).substr(0, value->text.find(u'\0')));
    }
    return std::string();
}

// The value of the first of keys found in system.reg; none when no key is there.
std::optional<std::string> ReadValueOfKeys(const fs::path& systemReg, std::initializer_list<std::string_view> keys) {
    SmallTextFile lines;
    try {
        lines = SmallTextFile::Read(systemReg);
    } catch (const FileOpenError&) {
        return std::nullopt;
    }
    for (std::string_view key : keys) {
        bool inKey = false;
        bool found = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (auto section = SectionName(lines[i])) {
                if (inKey) break;
                inKey = SameNameIgnoringAsciiCase(*section, key);
                found = found || inKey;
            } else if (inKey) {
                if (auto value = DirectoryValue(lines[i])) return value;
            }
        }
        if (found) return std::string();
    }
    return std::nullopt;
}

// The real directory of a drive letter in the prefix.
std::optional<fs::path> DriveRoot(const fs::path& prefix, char drive) {
    const char letter = static_cast<char>(drive | 0x20);
    const fs::path devices = prefix / "dosdevices";
    const fs::path device = devices / std::string{letter, ':'};
    std::error_code error;
    if (fs::is_symlink(device, error)) {
        fs::path target = fs::read_symlink(device, error);
        if (error) return std::nullopt;
        if (target.is_relative()) target = devices / target;
        return target.lexically_normal();
    }
    if (fs::is_directory(device, error)) return device;
    if (letter == 'c' && !fs::exists(devices, error)) return prefix / "drive_c";
    return std::nullopt;
}

// "C:\dir\sub\" as the real path in the prefix, with "/" and a trailing separator
// when the value has one.
std::string RealPathOf(const fs::path& prefix, std::string_view windowsPath) {
    const bool isDrivePath = windowsPath.size() >= 2 && windowsPath[1] == ':' &&
                             ((windowsPath[0] | 0x20) >= 'a' && (windowsPath[0] | 0x20) <= 'z');
    if (!isDrivePath) return {};
    auto root = DriveRoot(prefix, windowsPath[0]);
    if (!root) return {};
    fs::path path = *root;
    if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
    std::string_view rest = windowsPath.substr(2);
    const bool trailingSeparator = !rest.empty() && (rest.back() == '\\' || rest.back() == '/');
    while (!rest.empty()) {
        const std::size_t cut = rest.find_first_of("\\/");
        const std::string_view part = rest.substr(0, cut);
        if (!part.empty()) path /= fs::path(std::string(part));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    std::string text = path.string();
    if (trailingSeparator && text.back() != '/') text += '/';
    return text;
}

}  // namespace

#ifdef _WIN32

namespace {

// The key's "directory" in one view of the registry: none when the key is not
// there, empty text when it holds no string of that name.
std::optional<std::string> ReadDirectoryValue(REGSAM view) {
    const std::wstring keyName(kGameKey.begin(), kGameKey.end());
    const std::wstring valueName(kValueName.begin(), kValueName.end());
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring value;
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size);
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        if (type != REG_SZ && type != REG_EXPAND_SZ) break;
        value.assign(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
        if (status == ERROR_SUCCESS) {
            // A string ends at its first NUL, stored or not.
            value.resize(std::min<std::size_t>(size / sizeof(wchar_t), value.find(L'\0')));
            break;
        }
        value.clear();
    }
    RegCloseKey(key);
    return Utf8ToCp1252(
        Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(value.data()), value.size())));
}

}  // namespace

std::optional<std::string> ReadGameInstallDirectory() {
    // The game is a 32-bit program, so its key lies in the 32-bit view; a key
    // written by 64-bit tools lies in the 64-bit one.
    if (auto value = ReadDirectoryValue(KEY_WOW64_32KEY)) return value;
    return ReadDirectoryValue(KEY_WOW64_64KEY);
}

#else

std::optional<std::string> ReadGameInstallDirectory() {
    const auto prefix = WinePrefixFromEnvironment();
    if (!prefix) return std::nullopt;
    return ReadGameInstallDirectoryFromWinePrefix(*prefix);
}

#endif

std::optional<fs::path> WinePrefixFromEnvironment() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return fs::path(prefix);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".wine";
    return std::nullopt;
}

std::optional<std::string> ReadGameInstallDirectoryFromWinePrefix(const fs::path& winePrefix) {
    auto value = ReadValueOfKeys(winePrefix / "system.reg", {kGameKey, kGameKey64});
    if (!value) return std::nullopt;
    if (value->empty()) return std::string();
    return PathToCp1252(RealPathOf(winePrefix, *value));
}

}  // namespace aerotally
