/*
 * Makes sort keys with the system's collation for the user's locale, one for each name and in the
 * same order. Each name goes from Windows-1252 to UTF-16 and then through LCMapStringEx, both with
 * a first call that measures and a second that fills.
 */
#include <windows.h>

#include "platform/collation_keys.h"

namespace aerotally {
namespace {

constexpr UINT kWindows1252 = 1252;

std::wstring Utf16Of(const std::string& cp1252) {
    // MultiByteToWideChar rejects a length of zero, so empty names stop here.
    if (cp1252.empty()) return {};
    const int length = MultiByteToWideChar(kWindows1252, 0, cp1252.data(), static_cast<int>(cp1252.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kWindows1252, 0, cp1252.data(), static_cast<int>(cp1252.size()), text.data(), length);
    return text;
}

// The key that CompareStringEx orders by: bytes up to a terminating zero.
std::string SortKey(const std::string& name) {
    const std::wstring text = Utf16Of(name);
    const int textLength = static_cast<int>(text.size());
    constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
    const int bytes =
        LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kFlags, text.data(), textLength, nullptr, 0, nullptr, nullptr, 0);
    // A name that cannot be mapped, an empty one included, gets an empty key and sorts first.
    if (bytes <= 0) return {};
    std::string key(static_cast<std::size_t>(bytes), '\0');
    // With LCMAP_SORTKEY the output is bytes and its size counts bytes, despite the wide pointer
    // type.
    LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kFlags, text.data(), textLength, reinterpret_cast<LPWSTR>(key.data()),
                  bytes, nullptr, nullptr, 0);
    key.resize(key.find('\0') == std::string::npos ? key.size() : key.find('\0'));
    return key;
}

}  // namespace

std::vector<std::string> CaseInsensitiveSortKeys(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const auto& name : names) keys.push_back(SortKey(name));
    return keys;
}

}  // namespace aerotally
