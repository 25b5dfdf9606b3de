/*
 * Collects month names by having Windows call CollectLocale for each locale, which appends to a
 * vector owned by EveryLocalesMonthNames. The enumeration finishes before that function returns,
 * so the pointer passed through the LPARAM stays valid throughout.
 */
#include <windows.h>

#include <array>

#include "platform/month_name_sources.h"

namespace aerotally {
namespace {

// The first call only measures, the second fills the string. As the length is given, no
// terminating null is written or counted.
std::string Utf8Of(const wchar_t* text, int length) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

BOOL CALLBACK CollectLocale(LPWSTR locale, DWORD /*flags*/, LPARAM names) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the enumeration hands its context over as an LPARAM
    auto& collected = *reinterpret_cast<std::vector<LocaleMonthName>*>(names);
    for (int month = 0; month < 12; ++month) {
        // Counting up works because the constants for months 1 to 12 are consecutive.
        const auto full = static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + month);
        const auto abbreviated = static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + month);
        for (LCTYPE type :
             {full, full | LOCALE_RETURN_GENITIVE_NAMES, abbreviated, abbreviated | LOCALE_RETURN_GENITIVE_NAMES}) {
            std::array<wchar_t, 128> name{};
            const int length = GetLocaleInfoEx(locale, type, name.data(), static_cast<int>(name.size()));
            // The length includes the terminating null: "June" gives 5 and passes 4 on, while 1 is
            // an empty name and 0 a failure.
            if (length > 1) collected.push_back({Utf8Of(name.data(), length - 1), month + 1});
        }
    }
    return TRUE;
}

}  // namespace

std::vector<LocaleMonthName> EveryLocalesMonthNames() {
    std::vector<LocaleMonthName> names;
    EnumSystemLocalesEx(CollectLocale, LOCALE_ALL, reinterpret_cast<LPARAM>(&names), nullptr);
    return names;
}

}  // namespace aerotally
