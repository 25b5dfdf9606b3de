#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <utility>
#include <vector>

#include "platform/collation.h"
#include "platform/cp1252.h"
#include "platform/cp1252_root_collation.h"

namespace aerotally {
namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

Collator OpenAtSecondaryStrength(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(locale, &status));
    EXPECT_TRUE(U_SUCCESS(status)) << locale;
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

std::string Hex(const std::string& text) {
    std::string out;
    for (char byte : text) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(byte));
        out += hex;
    }
    return "[ " + out + "]";
}

// Texts in the order of their table keys, with the keys and the texts' UTF-16 for ICU.
struct KeyOrder {
    std::vector<std::string> texts;
    std::vector<std::string> keys;
    std::vector<std::u16string> utf16;
};

KeyOrder SortedByTableKeys(std::vector<std::string> texts) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(texts.size());
    for (auto& text : texts) keyed.emplace_back(Cp1252RootSortKey(text), std::move(text));
    std::sort(keyed.begin(), keyed.end());
    KeyOrder order;
    for (auto& [key, text] : keyed) {
        order.utf16.push_back(Cp1252ToUtf16(text));
        order.keys.push_back(std::move(key));
        order.texts.push_back(std::move(text));
    }
    return order;
}

// Neighbours in the keys' order compare in ICU as their keys do, less where less and
// equal where equal: then ICU orders all of the texts as the keys do.
void ExpectIcuAgrees(const UCollator* collator, const KeyOrder& order) {
    int disagreements = 0;
    for (std::size_t i = 0; i + 1 < order.texts.size(); ++i) {
        const UCollationResult expected = order.keys[i] == order.keys[i + 1] ? UCOL_EQUAL : UCOL_LESS;
        const UCollationResult icu =
            ucol_strcoll(collator, order.utf16[i].data(), static_cast<int32_t>(order.utf16[i].size()),
                         order.utf16[i + 1].data(), static_cast<int32_t>(order.utf16[i + 1].size()));
        if (icu != expected && ++disagreements <= 5) {
            ADD_FAILURE() << Hex(order.texts[i]) << " and " << Hex(order.texts[i + 1]) << " should compare "
                          << (expected == UCOL_EQUAL ? "equal" : "less");
        }
    }
    EXPECT_EQ(disagreements, 0);
}

// The empty text and every text of one and of two characters: 65,793 of them.
const KeyOrder& ShortTexts() {
    static const KeyOrder order = [] {
        std::vector<std::string> texts{""};
        for (int first = 0; first < 256; ++first) {
            texts.emplace_back(1, static_cast<char>(first));
            for (int second = 0; second < 256; ++second)
                texts.push_back({static_cast<char>(first), static_cast<char>(second)});
        }
        return SortedByTableKeys(std::move(texts));
    }();
    return order;
}

TEST(Cp1252RootCollation, EveryTextOfUpToTwoCharactersSortsAsInIcu) {
    ExpectIcuAgrees(OpenAtSecondaryStrength("").get(), ShortTexts());
}

// Players' names as logs have them: clan tags, umlauts and accents, digits, mixed
// case (each name also in lower case, so that equal keys occur), and the odd control,
// soft hyphen, undefined byte or middle dot after an l.
TEST(Cp1252RootCollation, NamesSortAsInIcu) {
    const std::vector<std::string> pieces{
        "A",    "a",    "Z",    "z",    "o",     "O",      "l",     "L",        "\xB7", "l\xB7",    "L\xB7", "\xC4",
        "\xE4", "\xD6", "\xF6", "\xDC", "\xFC",  "\xDF",   "ss",    "SS",       "\xE9", "\xE8",     "\xC7",  "\xF1",
        "\xF8", "\xE6", "ae",   "\x9C", "oe",    "\x8A",   "\x9E",  "\xFF",     "\xDE", "\xF0",     "0",     "1",
        "9",    "42",   " ",    "-",    "_",     ".",      "'",     "[",        "]",    "=",        "|",     "*",
        "(",    ")",    "~",    "^",    "#",     "@",      "/",     "\\",       "\x01", "\x7F",     "\xAD",  "\x81",
        "\xA0", "\xBD", "\x85", "\x99", "[RAF]", "=JG52=", "-UAF-", "II./JG3_", "Rall", "Hartmann", "sokol",
    };
    std::mt19937 random(16);
    std::uniform_int_distribution<std::size_t> pieceOf(0, pieces.size() - 1);
    std::uniform_int_distribution<int> lengthOf(1, 8);
    std::vector<std::string> names;
    for (int n = 0; n < 2000; ++n) {
        std::string name;
        for (int length = lengthOf(random); length > 0; --length) name += pieces[pieceOf(random)];
        names.push_back(Cp1252ToLower(name));
        names.push_back(std::move(name));
    }
    ExpectIcuAgrees(OpenAtSecondaryStrength("").get(), SortedByTableKeys(std::move(names)));
}

// The locales sent to the table: each of ICU's collation locales that the rule
// takes orders the short texts as the root does, and every region of their
// languages resolves to one of them (ICU sends some regions to another script).
TEST(Cp1252RootCollation, EveryLocaleTakenCollatesAsRoot) {
    std::set<std::string> verified{"root"};
    for (int32_t i = 0; i < ucol_countAvailable(); ++i) {
        const std::string locale = ucol_getAvailable(i);
        if (!CollatesCp1252AsRoot(locale)) continue;
        SCOPED_TRACE(locale);
        ExpectIcuAgrees(OpenAtSecondaryStrength(locale.c_str()).get(), ShortTexts());
        verified.insert(locale);
    }
    EXPECT_TRUE(verified.contains("de") && verified.contains("en")) << "ICU lists no German or English";

    for (const std::string& language : verified) {
        if (language == "root" || language.find('_') != std::string::npos) continue;
        for (const char* const* country = uloc_getISOCountries(); *country != nullptr; ++country) {
            const std::string locale = language + "_" + *country;
            if (!CollatesCp1252AsRoot(locale)) continue;
            UErrorCode status = U_ZERO_ERROR;
            const Collator collator = OpenAtSecondaryStrength(locale.c_str());
            const std::string actual = ucol_getLocaleByType(collator.get(), ULOC_ACTUAL_LOCALE, &status);
            EXPECT_TRUE(verified.contains(actual)) << locale << " collates as " << actual;
        }
    }
}

TEST(Cp1252RootCollation, LocalesOfTheirOwnGoToIcu) {
    const std::vector<std::pair<const char*, bool>> cases{
        {"", true},         {"de", true},           {"de_DE", true},  {"en_US", true},
        {"pt_419", true},   {"en_US_POSIX", false}, {"fr_CA", false}, {"sv_SE", false},
        {"de_Latn", false}, {"es", false},
    };
    for (const auto& [locale, taken] : cases) EXPECT_EQ(CollatesCp1252AsRoot(locale), taken) << locale;
}

// And those still sort as their language does: Swedish puts Ä after Z.
TEST(Cp1252RootCollation, OtherLocalesKeepTheirOwnOrder) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_COLLATE");
    ::setenv("LANG", "sv_SE.UTF-8", 1);
    std::vector<std::string> names{"\xC4rger", "Zulu", "Arger"};
    SortCaseInsensitive(names);
    ::unsetenv("LANG");
    EXPECT_EQ(names, (std::vector<std::string>{"Arger", "Zulu", "\xC4rger"}));
}

}  // namespace
}  // namespace aerotally
