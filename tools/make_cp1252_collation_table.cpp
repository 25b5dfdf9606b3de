// aerotally-collation-table: writes platform/cp1252_root_collation_table_posix.cpp,
// the weights of ICU's root collation for every Windows-1252 character, from the
// ICU this machine has. Run it by hand when ICU changes (the collation tests fail
// then):
//   cmake --build build --target aerotally-collation-table
//   build/tools/aerotally-collation-table > table.cpp &&
//     mv table.cpp platform/cp1252_root_collation_table_posix.cpp
// It stops with a message, writing nothing (so the table in the tree stays), where
// the table's simple model (each character's weights in a row, a few two-character
// contractions) would not give ICU's order.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uversion.h>
#include <vector>

#include "platform/cp1252.h"

namespace {

using aerotally::Cp1252ToUtf16;
using aerotally::Cp1252ToUtf8;

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// One collation element at the two levels that a secondary-strength sort compares.
struct Element {
    uint32_t primary = 0;
    uint16_t secondary = 0;
    bool operator==(const Element&) const = default;
};
using Elements = std::vector<Element>;

// ICU hands out each 64-bit element as a first half and, where the lower halves of
// its weights are not zero, a continuation marked by 0xC0 in the low byte.
Elements ElementsOf(const UCollator* collator, const std::string& cp1252) {
    const std::u16string text = Cp1252ToUtf16(cp1252);
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* iterator = ucol_openElements(collator, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    Elements elements;
    for (int32_t value = ucol_next(iterator, &status); value != UCOL_NULLORDER; value = ucol_next(iterator, &status)) {
        const auto half = static_cast<uint32_t>(value);
        if ((half & 0xC0) == 0xC0 && !elements.empty()) {
            elements.back().primary |= half >> 16;
            elements.back().secondary |= (half >> 8) & 0xFF;
        } else {
            elements.push_back({half & 0xFFFF0000, static_cast<uint16_t>(half & 0xFF00)});
        }
    }
    ucol_closeElements(iterator);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    return elements;
}

Elements Joined(Elements first, const Elements& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Every weight that occurs becomes its rank, one byte from 2 up (1 ends a level),
// so that the keys stay as short as the names.
template <typename Weight>
std::map<Weight, char> Ranks(const std::vector<Weight>& weights) {
    std::vector<Weight> sorted = weights;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.size() > 254) throw std::runtime_error("more than 254 weights at one level");
    std::map<Weight, char> ranks;
    for (std::size_t i = 0; i < sorted.size(); ++i) ranks[sorted[i]] = static_cast<char>(i + 2);
    return ranks;
}

std::string Escaped(const std::string& bytes) {
    std::string out = "\"";
    for (char byte : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(byte));
        out += hex;
    }
    return out + "\"";
}

// The character itself beside its row, where it has a visible shape.
std::string Shown(int byte) {
    constexpr std::string_view kInvisible{"\x7F\x81\x8D\x8F\x90\x9D\xA0\xAD"};
    const std::string character(1, static_cast<char>(byte));
    if (byte <= 0x20 || kInvisible.find(character[0]) != std::string_view::npos) return "";
    return " '" + Cp1252ToUtf8(character) + "'";
}

struct Table {
    std::vector<Elements> characters;  // by byte
    std::vector<std::pair<std::string, Elements>> contractions;  // two bytes each
};

Table Build(const UCollator* root) {
    Table table;
    for (int byte = 0; byte < 256; ++byte) {
        table.characters.push_back(ElementsOf(root, std::string(1, static_cast<char>(byte))));
    }
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            Elements elements = ElementsOf(root, pair);
            if (elements != Joined(table.characters[first], table.characters[second])) {
                table.contractions.emplace_back(pair, std::move(elements));
            }
        }
    }
    return table;
}

// What the table's reader does: a contraction where one starts, else the character.
Elements Expected(const Table& table, const std::string& text) {
    Elements elements;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto contraction = std::find_if(table.contractions.begin(), table.contractions.end(),
                                              [&](const auto& entry) { return text.compare(i, 2, entry.first) == 0; });
        if (contraction != table.contractions.end()) {
            elements = Joined(std::move(elements), contraction->second);
            ++i;
        } else {
            elements = Joined(std::move(elements), table.characters[static_cast<unsigned char>(text[i])]);
        }
    }
    return elements;
}

// Three characters are enough to show a longer contraction, or one that overlaps
// another, or a character that changes what follows it.
void CheckEveryTriple(const UCollator* root, const Table& table) {
    std::string text(3, '\0');
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            for (int c = 0; c < 256; ++c) {
                text = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
                if (ElementsOf(root, text) != Expected(table, text)) {
                    char message[80];
                    std::snprintf(message, sizeof message, "%02X %02X %02X is not its pieces' weights", a, b, c);
                    throw std::runtime_error(message);
                }
            }
        }
    }
}

void Print(const Table& table) {
    std::vector<uint32_t> primaries;
    std::vector<uint16_t> secondaries;
    auto collect = [&](const Elements& elements) {
        for (const Element& element : elements) {
            if (element.primary != 0) primaries.push_back(element.primary);
            if (element.secondary != 0) secondaries.push_back(element.secondary);
        }
    };
    for (const Elements& elements : table.characters) collect(elements);
    for (const auto& [pair, elements] : table.contractions) collect(elements);
    const auto primaryRanks = Ranks(primaries);
    const auto secondaryRanks = Ranks(secondaries);
    auto weights = [&](const Elements& elements) {
        std::string primary;
        std::string secondary;
        for (const Element& element : elements) {
            if (element.primary != 0) primary += primaryRanks.at(element.primary);
            if (element.secondary != 0) secondary += secondaryRanks.at(element.secondary);
        }
        return "{" + Escaped(primary) + ", " + Escaped(secondary) + "}";
    };

    UVersionInfo version;
    u_getVersion(version);
    char versionText[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, versionText);
    std::printf(
        "// Generated by tools/make_cp1252_collation_table.cpp from ICU %s's root collation;\n"
        "// regenerate it with that tool rather than edit it.\n\n"
        "#include \"platform/cp1252_root_collation_table.h\"\n\n"
        "namespace aerotally {\n\n"
        "const std::array<Cp1252CollationWeights, 256> kCp1252RootWeights{{\n",
        versionText);
    for (int byte = 0; byte < 256; ++byte) {
        std::printf("    %s,  // %02X%s\n", weights(table.characters[byte]).c_str(), byte, Shown(byte).c_str());
    }
    std::printf("}};\n\nnamespace {\n\nconstexpr std::array<Cp1252Contraction, %zu> kContractions{{\n",
                table.contractions.size());
    for (const auto& [pair, elements] : table.contractions) {
        std::printf("    {%s, %s},\n", Escaped(pair).c_str(), weights(elements).c_str());
    }
    std::printf(
        "}};\n\n}  // namespace\n\n"
        "const std::span<const Cp1252Contraction> kCp1252RootContractions{kContractions};\n\n"
        "}  // namespace aerotally\n");
}

}  // namespace

int main() {
    try {
        UErrorCode status = U_ZERO_ERROR;
        Collator root(ucol_open("", &status));
        if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
        const Table table = Build(root.get());
        CheckEveryTriple(root.get(), table);
        Print(table);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "aerotally-collation-table: %s\n", error.what());
        return 1;
    }
}
