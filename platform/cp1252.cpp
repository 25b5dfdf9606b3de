#include "platform/cp1252.h"

#include <array>
#include <cstdint>

namespace aerotally {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

// The byte for a code point, or '?' when Windows-1252 has none.
char ByteOf(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
    }
    return '?';
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {  // every code point of the code page lies below U+10000
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Decodes the sequence at text[pos] and advances pos past it. A malformed sequence
// gives U+FFFD (not in the code page) after its longest well-formed beginning, so
// that the byte that broke it starts the next sequence.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    constexpr char32_t kMalformed = 0xFFFD;
    auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int continuations = 0;
    // The second byte's range shuts out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kMalformed;
    }
    for (int i = 0; i < continuations; ++i) {
        if (pos >= text.size()) return kMalformed;
        auto next = static_cast<unsigned char>(text[pos]);
        if (next < low || next > high) return kMalformed;
        value = (value << 6) | (next & 0x3F);
        ++pos;
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

std::string_view AsChars(const std::u8string& text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char c : cp1252) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::u16string Cp1252ToUtf16(std::string_view cp1252) {
    std::u16string out;
    out.reserve(cp1252.size());
    for (char c : cp1252) out.push_back(static_cast<char16_t>(CodePointOf(static_cast<unsigned char>(c))));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) out.push_back(ByteOf(DecodeUtf8(utf8, pos)));
    return out;
}

std::string PathToCp1252(const std::filesystem::path& path) { return Utf8ToCp1252(AsChars(path.u8string())); }

std::filesystem::path PathFromCp1252(std::string_view cp1252) { return PathFromUtf8(Cp1252ToUtf8(cp1252)); }

std::string PathToUtf8(const std::filesystem::path& path) { return std::string(AsChars(path.u8string())); }

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool IsCp1252Letter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
    // S and Z with caron and the OE ligature in both cases, and Y with diaeresis.
    constexpr std::string_view kHighLetters = "\x8A\x8C\x8E\x9A\x9C\x9E\x9F";
    if (kHighLetters.find(c) != std::string_view::npos) return true;
    return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;  // not the multiplication and division signs
}

std::string Cp1252ToLower(std::string_view cp1252) {
    std::string lower(cp1252);
    for (char& c : lower) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            c = static_cast<char>(byte + 0x20);
        } else if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {
            c = static_cast<char>(byte + 0x10);  // S and Z with caron, the OE ligature
        } else if (byte == 0x9F) {
            c = static_cast<char>(0xFF);  // Y with diaeresis
        }
    }
    return lower;
}

}  // namespace aerotally
