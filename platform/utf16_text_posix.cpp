/*
 * Converts Windows-1252 to UTF-16 by way of UTF-8, in two ICU passes: one measures, one fills.
 */
#include "platform/utf16_text.h"

#include <unicode/ustring.h>

#include "platform/cp1252.h"

namespace aerotally {

std::u16string Cp1252ToUtf16(std::string_view cp1252) {
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    // Measuring non-empty text leaves U_BUFFER_OVERFLOW_ERROR here, and ICU does nothing when
    // called with a failure status.
    status = U_ZERO_ERROR;
    u_strFromUTF8(utf16.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    return utf16;
}

}  // namespace aerotally
