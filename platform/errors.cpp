#include "platform/errors.h"

#include <string>

#include "platform/cp1252.h"

namespace aerotally {
namespace {

// A value text can be a whole line of any length (a broken log holds lines of
// megabytes); a message box must stay readable, so a long text is cut.
constexpr std::size_t kLongestQuotedText = 256;

std::string Quote(std::string_view text) {
    std::string message = "'";
    message += text.substr(0, kLongestQuotedText);
    if (text.size() > kLongestQuotedText) message += "...";
    message += "'";
    return message;
}

}  // namespace

FileOpenError::FileOpenError(const std::filesystem::path& path)
    : PlatformError("Datei " + PathToCp1252(path) +
                    " kann nicht ge\xF6"
                    "ffnet werden") {}

FileCreateError::FileCreateError(const std::filesystem::path& path)
    : PlatformError("Datei " + PathToCp1252(path) + " kann nicht erstellt werden") {}

IntegerConversionError::IntegerConversionError(std::string_view text)
    : PlatformError(Quote(text) + " ist kein g\xFCltiger Integerwert") {}

DateTimeConversionError::DateTimeConversionError(std::string_view text)
    : PlatformError(Quote(text) + " ist keine g\xFCltige Datums- und Uhrzeitangabe") {}

ListIndexError::ListIndexError(std::int64_t index)
    : PlatformError(
          "Der Index der Liste \xFC"
          "berschreitet das Maximum (" +
          std::to_string(index) + ")") {}

}  // namespace aerotally
