#include "platform/ini_file.h"

#include <optional>
#include <system_error>
#include <utility>

#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/line_breaks.h"
#include "platform/small_text_file.h"

namespace aerotally {
namespace fs = std::filesystem;
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

struct IniLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::string_view name;  // trimmed section or key name
    std::string_view value;  // trimmed, for keys only
};

IniLine Classify(std::string_view line) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == ';') return {};
    if (text.front() == '[') {
        auto close = text.find(']');
        if (close != std::string_view::npos) return {IniLine::Kind::Section, Trim(text.substr(1, close - 1)), {}};
    }
    auto equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    return {IniLine::Kind::Key, Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Where a key stands in the first section of that name, and where a new one would go.
struct KeyPlace {
    std::optional<std::size_t> section;  // the section's header line
    std::optional<std::size_t> key;  // the first line of the key in that section
    std::size_t lastEntry = 0;  // the section's last key line, or its header
};

KeyPlace Locate(const SmallTextFile& lines, std::string_view section, std::string_view key) {
    KeyPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        IniLine line = Classify(lines[i]);
        if (line.kind == IniLine::Kind::Section) {
            if (place.section) break;
            if (SameName(line.name, section)) place.section = place.lastEntry = i;
        } else if (line.kind == IniLine::Kind::Key && place.section) {
            place.lastEntry = i;
            if (SameName(line.name, key)) {
                place.key = i;
                break;
            }
        }
    }
    return place;
}

std::optional<std::string> FindValue(const fs::path& path, std::string_view section, std::string_view key) {
    // The platform's calls take C strings, so a name or value ends at its first NUL;
    // written into the file, a NUL would end its text and cost every line after it.
    section = TextBeforeNul(section);
    key = TextBeforeNul(key);
    SmallTextFile lines;
    try {
        lines = SmallTextFile::Read(path);
    } catch (const FileOpenError&) {
        return std::nullopt;  // no file reads as an empty one
    }
    KeyPlace place = Locate(lines, section, key);
    if (!place.key) return std::nullopt;
    return std::string(Unquote(Classify(lines[*place.key]).value));
}

// The current lines of a file about to be rewritten. A missing file has none; one
// that exists but cannot be read must not be replaced by a file without its content.
SmallTextFile LinesToRewrite(const fs::path& path) {
    std::error_code error;
    if (fs::status(path, error).type() == fs::file_type::not_found) return {};
    try {
        return SmallTextFile::Read(path);
    } catch (const FileOpenError&) {
        throw FileCreateError(path);
    }
}

std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

}  // namespace

IniFile::IniFile(fs::path path) : path_(std::move(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    auto value = FindValue(path_, section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    auto value = FindValue(path_, section, key);
    if (!value) return defaultValue;
    return TryStrToInt(*value).value_or(defaultValue);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) const {
    section = TextBeforeNul(section);
    key = TextBeforeNul(key);
    value = TextBeforeNul(value);
    SmallTextFile lines = LinesToRewrite(path_);
    KeyPlace place = Locate(lines, section, key);
    std::string out;
    out.reserve(lines.text().size() + section.size() + key.size() + value.size() + 8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (place.key == i) {
            AppendLine(out, KeyLine(Classify(lines[i]).name, value));
            continue;
        }
        AppendLine(out, lines[i]);
        if (place.section && !place.key && place.lastEntry == i) AppendLine(out, KeyLine(key, value));
    }
    if (!place.section) {
        AppendLine(out, "[" + std::string(section) + "]");
        AppendLine(out, KeyLine(key, value));
    }
    WriteFileAtomically(path_, out);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) const {
    WriteString(section, key, std::to_string(value));
}

}  // namespace aerotally
