/*
 * Finds where wanted bytes stand in runs of 64-byte blocks, with one entry function per
 * instruction set. Each entry picks from a table, by the count, a template instance made for that
 * many bytes, which runs the loop. The usable kernels are listed on the first request and kept
 * from then on, and the fastest is taken from the list's end.
 */
#include "text/mask_kernels.h"

#include <cstring>
#include <vector>

#include "text/byte_masks.h"

namespace aerotally {
namespace {

// Each kernel is made for a fixed count of wanted bytes, so that its loops unroll
// and the wanted bytes stay in registers.
using CountedKernel = void (*)(const char* data, std::size_t blocks, const char* wanted, std::uint64_t* masks);

template <std::size_t N>
void PlainBlocks(const char* data, std::size_t blocks, const char* wanted, std::uint64_t* masks) {
    // With N = 3, block 2 fills masks[6] to masks[8] of the caller's array.
    for (std::size_t b = 0; b < blocks; ++b, data += kBlockBytes, masks += N) {
        std::uint64_t words[kBlockBytes / 8];
        std::memcpy(words, data, kBlockBytes);
#pragma GCC unroll 8
        for (std::size_t k = 0; k < N; ++k) masks[k] = PlainEqual(words, wanted[k]);
    }
}

// Indexed by the count itself, so slot 0 is a filler: a count of 0 would call a null pointer, and
// one above kMaxMaskBytes would read past the table.
constexpr CountedKernel kPlain[kMaxMaskBytes + 1] = {nullptr,        PlainBlocks<1>, PlainBlocks<2>,
                                                     PlainBlocks<3>, PlainBlocks<4>, PlainBlocks<5>,
                                                     PlainBlocks<6>, PlainBlocks<7>, PlainBlocks<8>};

void MaskBlocksPlain(const char* data, std::size_t blocks, const char* wanted, std::size_t count,
                     std::uint64_t* masks) {
    kPlain[count](data, blocks, wanted, masks);
}

#ifdef AEROTALLY_VECTOR_SCAN
template <std::size_t N>
void Sse2Blocks(const char* data, std::size_t blocks, const char* wanted, std::uint64_t* masks) {
    __m128i spread[N];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < N; ++k) spread[k] = _mm_set1_epi8(wanted[k]);
    for (std::size_t b = 0; b < blocks; ++b, data += kBlockBytes, masks += N) {
        const auto* in = reinterpret_cast<const __m128i*>(data);
        const __m128i parts[4] = {_mm_loadu_si128(in), _mm_loadu_si128(in + 1), _mm_loadu_si128(in + 2),
                                  _mm_loadu_si128(in + 3)};
#pragma GCC unroll 8
        for (std::size_t k = 0; k < N; ++k) {
            std::uint64_t mask = 0;
#pragma GCC unroll 4
            for (int part = 0; part < 4; ++part) {
                const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(parts[part], spread[k])));
                // Each part gives 16 bits, so byte 5 of part 2 becomes bit 2 * 16 + 5 = 37.
                // Widened first, since part 3 shifts by 48, more than 32 bits allow.
                mask |= std::uint64_t{bits} << (part * 16);
            }
            masks[k] = mask;
        }
    }
}

constexpr CountedKernel kSse2[kMaxMaskBytes + 1] = {nullptr,       Sse2Blocks<1>, Sse2Blocks<2>,
                                                    Sse2Blocks<3>, Sse2Blocks<4>, Sse2Blocks<5>,
                                                    Sse2Blocks<6>, Sse2Blocks<7>, Sse2Blocks<8>};

void MaskBlocksSse2(const char* data, std::size_t blocks, const char* wanted, std::size_t count, std::uint64_t* masks) {
    kSse2[count](data, blocks, wanted, masks);
}
#endif

std::vector<NamedMaskKernel> FindUsableKernels() {
    std::vector<NamedMaskKernel> kernels{{"plain", &MaskBlocksPlain}};
#ifdef AEROTALLY_VECTOR_SCAN
    kernels.push_back({"SSE2", &MaskBlocksSse2});
#endif
#ifdef AEROTALLY_AVX2_SCAN
    __builtin_cpu_init();
    // Asked at run time, since AVX2 instructions fault on a processor without them. Added last
    // because FastestMaskKernel takes the back.
    if (__builtin_cpu_supports("avx2")) kernels.push_back({"AVX2", &MaskBlocksAvx2});
#endif
    return kernels;
}

}  // namespace

std::span<const NamedMaskKernel> UsableMaskKernels() {
    // Built once, even when several threads ask at the same time, and not changed afterwards, so
    // the spans handed out stay valid.
    static const std::vector<NamedMaskKernel> kernels = FindUsableKernels();
    return kernels;
}

MaskKernel FastestMaskKernel() {
    static const MaskKernel fastest = UsableMaskKernels().back().kernel;
    return fastest;
}

}  // namespace aerotally
