/*
 * Turns Windows-1252 text into escaped UTF-8 in one pass, converting the stretches between
 * replaced bytes whole instead of byte by byte.
 */
#include "export/html_text.h"

#include "platform/cp1252.h"

namespace aerotally {
namespace {

// U+FFFD already in UTF-8, so it is appended as it stands; Cp1252ToUtf8 would make three
// characters of its bytes.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// CR and LF count too, so a line break comes out as U+FFFD.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }
// The five bytes Windows-1252 leaves undefined stand for C1 controls.
bool IsUndefined(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

}  // namespace

void AppendHtmlText(std::string& out, std::string_view cp1252) {
    // Start of what is not yet written. For a&b the loop flushes a at i = 1, appends the entity
    // and moves this to 2; the final flush writes b.
    std::size_t plainStart = 0;
    auto flushPlain = [&](std::size_t end) {
        if (end > plainStart) out += Cp1252ToUtf8(cp1252.substr(plainStart, end - plainStart));
    };
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const auto c = static_cast<unsigned char>(cp1252[i]);
        std::string_view replacement;
        switch (c) {
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '"': replacement = "&quot;"; break;
            case '\'': replacement = "&#39;"; break;
            default:
                if (IsControl(c) || IsUndefined(c)) replacement = kReplacement;
        }
        if (replacement.empty()) continue;
        flushPlain(i);
        out += replacement;
        plainStart = i + 1;
    }
    flushPlain(cp1252.size());
}

std::string HtmlText(std::string_view cp1252) {
    std::string out;
    AppendHtmlText(out, cp1252);
    return out;
}

}  // namespace aerotally
