/*
 * Makes ICU sort keys for Windows-1252 names in the locale the environment asks for. Locales that
 * CollatesCp1252AsRoot accepts get their keys from Cp1252RootSortKey and open no collator. The
 * others go through one collator shared by all names, each converted to UTF-16 first.
 */
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unicode/ucol.h>

#include "platform/collation_keys.h"
#include "platform/cp1252.h"
#include "platform/cp1252_root_collation.h"

namespace aerotally {
namespace {

std::string CollationLocale() {
    for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string_view locale(value);
        // Cuts encoding and modifier, so "de_DE.UTF-8" becomes "de_DE".
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") return "";
        return std::string(locale);
    }
    return "";
}

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

std::string SortKey(const UCollator* collator, const std::string& name) {
    const std::u16string utf16 = Cp1252ToUtf16(name);
    const auto length = static_cast<int32_t>(utf16.size());
    std::string key(64, '\0');
    for (;;) {
        int32_t needed = ucol_getSortKey(collator, utf16.data(), length, reinterpret_cast<uint8_t*>(key.data()),
                                         static_cast<int32_t>(key.size()));
        // ICU returns the size the whole key needs, terminating zero included, even when the
        // buffer is too small; a key of 100 bytes fails at 64, and the second pass fits.
        if (needed <= static_cast<int32_t>(key.size())) {
            key.resize(static_cast<std::size_t>(needed > 0 ? needed - 1 : 0));  // drop the terminating zero
            return key;
        }
        key.resize(static_cast<std::size_t>(needed));
    }
}

}  // namespace

std::vector<std::string> CaseInsensitiveSortKeys(const std::vector<std::string>& names) {
    const std::string locale = CollationLocale();
    std::vector<std::string> keys;
    keys.reserve(names.size());
    if (CollatesCp1252AsRoot(locale)) {
        for (const auto& name : names) keys.push_back(Cp1252RootSortKey(name));
        return keys;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorCloser> collator(ucol_open(locale.c_str(), &status));
    // An unusable locale falls back to the root collation; only if that fails too does the caller
    // get no keys.
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator.reset(ucol_open("", &status));
    }
    if (U_FAILURE(status)) return {};
    // Secondary strength compares letters and accents but leaves out case, which is a tertiary
    // difference.
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    for (const auto& name : names) keys.push_back(SortKey(collator.get(), name));
    return keys;
}

}  // namespace aerotally
