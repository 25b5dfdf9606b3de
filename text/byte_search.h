#pragma once
// Finding a byte string in another: the C library's memmem where it has one, the
// standard library's search on Windows, which has none.

#include <cstddef>
#include <string_view>

#ifndef _WIN32
#include <string.h>
#endif

namespace aerotally {

// Where needle first starts in haystack; npos when it does not.
[[nodiscard]] inline std::size_t FindBytes(std::string_view haystack, std::string_view needle) {
#ifdef _WIN32
    return haystack.find(needle);
#else
    const void* found = ::memmem(haystack.data(), haystack.size(), needle.data(), needle.size());
    return found == nullptr ? std::string_view::npos
                            : static_cast<std::size_t>(static_cast<const char*>(found) - haystack.data());
#endif
}

}  // namespace aerotally
