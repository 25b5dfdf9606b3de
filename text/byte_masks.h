#pragma once
// 64 bytes of text seen at once as bit masks: bit i of Equal(c) is set when byte i
// equals c. On x86-64 the vector instructions that every such processor has make
// the masks; elsewhere, or when AEROTALLY_PLAIN_SCAN is defined, a plain loop
// makes the same bits. (The scan of whole texts makes its masks many blocks at a
// time: mask_kernels.h.)

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(AEROTALLY_PLAIN_SCAN)
#include <emmintrin.h>
#define AEROTALLY_VECTOR_SCAN 1
#endif

#include "platform/line_breaks.h"

namespace aerotally {

static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

inline constexpr std::uint64_t kBlockBytes = 64;

// Eight bytes as one word, for the short searches that look at a few dozen bytes.
[[nodiscard]] inline std::uint64_t LoadWord(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// c in each byte of a word.
[[nodiscard]] constexpr std::uint64_t SpreadByte(char c) {
    return 0x0101010101010101ULL * static_cast<unsigned char>(c);
}

// The top bit of each zero byte of word set. Above the first zero byte a borrow
// may set others, so only the lowest set bit is exact.
[[nodiscard]] constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - SpreadByte(1)) & ~word & SpreadByte(static_cast<char>(0x80));
}

// The top bit of each CR or LF of word, exact as in ZeroBytes.
[[nodiscard]] constexpr std::uint64_t LineBreakBytes(std::uint64_t word) {
    return ZeroBytes(word ^ SpreadByte('\r')) | ZeroBytes(word ^ SpreadByte('\n'));
}

// The mask of c in the 64 bytes held as eight words, without vector instructions:
// a byte of w ^ wanted is zero where it equals c; its top bit is set below exactly
// for those, and the multiplication gathers the eight top bits (byte order as on
// the little-endian machines we build for).
[[nodiscard]] inline std::uint64_t PlainEqual(const std::uint64_t* words, char c) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t wanted = SpreadByte(c);
    std::uint64_t mask = 0;
    for (int word = 0; word < 8; ++word) {
        const std::uint64_t x = words[word] ^ wanted;
        const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
        mask |= (((zero >> 7) * 0x0102040810204080ULL) >> 56) << (word * 8);
    }
    return mask;
}

class ByteBlock {
public:
    // The 64 bytes at data (all of them readable).
    explicit ByteBlock(const char* data) {
#ifdef AEROTALLY_VECTOR_SCAN
#pragma GCC unroll 4
        for (int part = 0; part < 4; ++part)
            parts_[part] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data) + part);
#else
        std::memcpy(words_, data, kBlockBytes);
#endif
    }

    [[nodiscard]] std::uint64_t Equal(char c) const {
#ifdef AEROTALLY_VECTOR_SCAN
        const __m128i wanted = _mm_set1_epi8(c);
        std::uint64_t mask = 0;
#pragma GCC unroll 4
        for (int part = 0; part < 4; ++part) {
            auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(parts_[part], wanted)));
            mask |= std::uint64_t{bits} << (part * 16);
        }
        return mask;
#else
        return PlainEqual(words_, c);
#endif
    }

    // Equal('\r') | Equal('\n'), in one pass.
    [[nodiscard]] std::uint64_t Breaks() const {
#ifdef AEROTALLY_VECTOR_SCAN
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        std::uint64_t mask = 0;
#pragma GCC unroll 4
        for (int part = 0; part < 4; ++part) {
            const __m128i either = _mm_or_si128(_mm_cmpeq_epi8(parts_[part], cr), _mm_cmpeq_epi8(parts_[part], lf));
            mask |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(either))} << (part * 16);
        }
        return mask;
#else
        return PlainEqual(words_, '\r') | PlainEqual(words_, '\n');
#endif
    }

private:
#ifdef AEROTALLY_VECTOR_SCAN
    __m128i parts_[4];
#else
    std::uint64_t words_[kBlockBytes / 8];
#endif
};

// The first CR or LF in data[pos, end), or end.
[[nodiscard]] inline std::uint64_t FindBreak(const char* data, std::uint64_t pos, std::uint64_t end) {
    for (; pos + kBlockBytes <= end; pos += kBlockBytes) {
        const ByteBlock block(data + pos);
        if (const std::uint64_t breaks = block.Breaks(); breaks != 0) {
            return pos + static_cast<std::uint64_t>(__builtin_ctzll(breaks));
        }
    }
    for (; pos < end; ++pos) {
        if (IsLineBreak(data[pos])) return pos;
    }
    return end;
}

}  // namespace aerotally
