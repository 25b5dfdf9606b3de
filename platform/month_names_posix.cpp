/*
 * Collects month names by opening an ICU date format for each locale and reading four sets of
 * symbols from it, each name converted from UTF-16 to UTF-8. Locales and names that ICU fails on
 * are passed over, so the caller gets a shorter list and no error.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include "platform/month_name_sources.h"

namespace aerotally {
namespace {

struct DateFormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};

// A UTF-16 unit takes at most three bytes, so 127 units fit in 381 of the 512. A failed conversion
// gives an empty name, which is still listed and which BuildTable drops.
std::string Utf8Of(const UChar* text, int32_t length) {
    std::array<char, 512> utf8{};
    int32_t utf8Length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), utf8.size(), &utf8Length, text, length, &status);
    if (U_FAILURE(status)) return {};
    return {utf8.data(), static_cast<std::size_t>(utf8Length)};
}

}  // namespace

std::vector<LocaleMonthName> EveryLocalesMonthNames() {
    std::vector<LocaleMonthName> names;
    const int32_t locales = uloc_countAvailable();
    for (int32_t i = -1; i < locales; ++i) {  // -1: the root locale
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UDateFormat, DateFormatCloser> format(
            udat_open(UDAT_NONE, UDAT_MEDIUM, i < 0 ? "" : uloc_getAvailable(i), nullptr, 0, nullptr, 0, &status));
        if (U_FAILURE(status)) continue;
        for (UDateFormatSymbolType type :
             {UDAT_MONTHS, UDAT_SHORT_MONTHS, UDAT_STANDALONE_MONTHS, UDAT_STANDALONE_SHORT_MONTHS}) {
            // The cap keeps months within 1 to 12 should a calendar have a thirteenth.
            const int32_t count = std::min(udat_countSymbols(format.get(), type), int32_t{12});
            for (int32_t month = 0; month < count; ++month) {
                std::array<UChar, 128> name{};
                // ICU calls do nothing while status holds an earlier failure, so one bad name
                // would lose those after it.
                status = U_ZERO_ERROR;
                const int32_t length = udat_getSymbols(format.get(), type, month, name.data(), name.size(), &status);
                if (U_FAILURE(status) || length >= static_cast<int32_t>(name.size())) continue;
                names.push_back({Utf8Of(name.data(), length), month + 1});
            }
        }
    }
    return names;
}

}  // namespace aerotally
