#include "platform/month_names.h"

#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "platform/cp1252.h"

namespace aerotally {
namespace {

constexpr int kMonths = 12;

struct DateFormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};

bool IsCp1252Letters(std::string_view text) {
    for (char c : text) {
        if (!IsCp1252Letter(c)) return false;
    }
    return true;
}

// The name in Windows-1252 lower case without its final dot, or empty when the
// code page cannot write it or it holds anything but letters.
std::string TableName(const UChar* name, int32_t length) {
    std::array<UChar, 128> lower{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t lowerLength = u_strToLower(lower.data(), lower.size(), name, length, "", &status);
    if (U_FAILURE(status)) return {};
    std::array<char, 512> utf8{};
    int32_t utf8Length = 0;
    u_strToUTF8(utf8.data(), utf8.size(), &utf8Length, lower.data(), lowerLength, &status);
    if (U_FAILURE(status)) return {};
    std::string utf8Name(utf8.data(), static_cast<std::size_t>(utf8Length));
    if (!utf8Name.empty() && utf8Name.back() == '.') utf8Name.pop_back();
    std::string cp1252 = Utf8ToCp1252(utf8Name);
    if (cp1252.empty() || !IsCp1252Letters(cp1252)) return {};
    // A character the code page lacks became '?', which is no letter.
    return cp1252;
}

std::unordered_map<std::string, int> BuildTable() {
    // For every name, how many locales give it to each month.
    std::map<std::string, std::array<int, kMonths>> votes;
    const int32_t locales = uloc_countAvailable();
    for (int32_t i = -1; i < locales; ++i) {
        const char* locale = i < 0 ? "" : uloc_getAvailable(i);
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UDateFormat, DateFormatCloser> format(
            udat_open(UDAT_NONE, UDAT_MEDIUM, locale, nullptr, 0, nullptr, 0, &status));
        if (U_FAILURE(status)) continue;
        for (UDateFormatSymbolType type :
             {UDAT_MONTHS, UDAT_SHORT_MONTHS, UDAT_STANDALONE_MONTHS, UDAT_STANDALONE_SHORT_MONTHS}) {
            const int32_t count = std::min(udat_countSymbols(format.get(), type), int32_t{kMonths});
            for (int32_t month = 0; month < count; ++month) {
                std::array<UChar, 128> name{};
                status = U_ZERO_ERROR;
                const int32_t length = udat_getSymbols(format.get(), type, month, name.data(), name.size(), &status);
                if (U_FAILURE(status) || length >= static_cast<int32_t>(name.size())) continue;
                std::string tableName = TableName(name.data(), length);
                if (!tableName.empty()) ++votes[tableName][static_cast<std::size_t>(month)];
            }
        }
    }
    std::unordered_map<std::string, int> table;
    for (const auto& [name, months] : votes) {
        // The earlier month wins a tie, so the table is the same on every run.
        std::size_t best = 0;
        for (std::size_t month = 1; month < months.size(); ++month) {
            if (months[month] > months[best]) best = month;
        }
        table.emplace(name, static_cast<int>(best) + 1);
    }
    return table;
}

}  // namespace

const std::unordered_map<std::string, int>& LocaleMonthNames() {
    static const std::unordered_map<std::string, int> table = BuildTable();
    return table;
}

}  // namespace aerotally
