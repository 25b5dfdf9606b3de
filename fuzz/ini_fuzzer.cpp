// An INI file read and written. The input's first three lines are a section, a
// key and a value; the rest is the file. Besides surviving any file, a write of
// names and a value without line breaks must keep every other line, and those that
// an INI line can hold must read back as written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "text/text_file.h"

namespace aerotally::fuzzing {
namespace {

std::string_view TakeLine(std::string_view& rest) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return line;
}

bool Holds(std::string_view text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string_view::npos;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool Trimmed(std::string_view text) { return text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back())); }

constexpr std::string_view kLineBreaks("\r\n");

// Names and values end at their first NUL, as C strings do.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// A line break in a name or value makes more lines.
bool OnOneLine(std::string_view section, std::string_view key, std::string_view value) {
    return !Holds(section, kLineBreaks) && !Holds(key, kLineBreaks) && !Holds(value, kLineBreaks);
}

// Names and values that one line of an INI file can carry unchanged.
bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return OnOneLine(section, key, value) && !Holds(section, "]") && !Holds(key, "=") && Trimmed(section) &&
           Trimmed(key) && Trimmed(value) && !quoted && (key.empty() || (key.front() != '[' && key.front() != ';'));
}

// The write changed at most one line and added at most two.
void CheckOtherLinesKept(const TextLines& before, const TextLines& after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    if (before.size() - prefix - suffix > 1 || after.size() - prefix - suffix > 2) std::abort();
}

}  // namespace
}  // namespace aerotally::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aerotally;
    using namespace aerotally::fuzzing;
    std::string_view rest = AsText(data, size);
    const std::string_view section = TakeLine(rest);
    const std::string_view key = TakeLine(rest);
    const std::string_view value = TakeLine(rest);
    const std::string_view s = UpToNul(section);
    const std::string_view k = UpToNul(key);
    const std::string_view v = UpToNul(value);

    const auto path = Scratch() / "fuzz.ini";
    WriteBytes(path, rest);
    const IniFile ini(path);
    (void)ini.ReadString(section, key, "default");
    (void)ini.ReadInteger(section, key, -1);

    const TextLines before = TextLines::FromBytes(rest);
    try {
        ini.WriteString(section, key, value);
    } catch (const FileCreateError&) {
        std::abort();  // the scratch directory is writable
    }
    if (OnOneLine(s, k, v)) CheckOtherLinesKept(before, TextLines::ReadFile(path));
    if (Writable(s, k, v) && ini.ReadString(section, key, "\x01") != v) std::abort();

    const auto number = static_cast<std::int32_t>(size) - 100;
    ini.WriteInteger(section, key, number);
    if (Writable(s, k, "") && ini.ReadInteger(section, key, 0x7fff) != number) std::abort();
    return 0;
}
