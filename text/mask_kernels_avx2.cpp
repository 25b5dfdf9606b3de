// Compiled with -mavx2 and called only once the processor was seen to have AVX2.
// So this file includes nothing that holds inline code or templates (the linker
// could keep this file's AVX2 copy of them for every caller): only the intrinsics
// and the kernel's declaration.

#include <immintrin.h>

#include "text/mask_kernels.h"

namespace aerotally {
namespace {

using CountedKernel = void (*)(const char* data, std::size_t blocks, const char* wanted, std::uint64_t* masks);

// Unrolled, so that the wanted bytes stay in registers.
template <std::size_t N>
void Avx2Blocks(const char* data, std::size_t blocks, const char* wanted, std::uint64_t* masks) {
    __m256i spread[N];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < N; ++k) spread[k] = _mm256_set1_epi8(wanted[k]);
    for (std::size_t b = 0; b < blocks; ++b, data += 64, masks += N) {
        const auto* in = reinterpret_cast<const __m256i*>(data);
        const __m256i low = _mm256_loadu_si256(in);
        const __m256i high = _mm256_loadu_si256(in + 1);
#pragma GCC unroll 8
        for (std::size_t k = 0; k < N; ++k) {
            const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, spread[k])));
            const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, spread[k])));
            masks[k] = std::uint64_t{lowBits} | std::uint64_t{highBits} << 32;
        }
    }
}

constexpr CountedKernel kAvx2[kMaxMaskBytes + 1] = {nullptr,       Avx2Blocks<1>, Avx2Blocks<2>,
                                                    Avx2Blocks<3>, Avx2Blocks<4>, Avx2Blocks<5>,
                                                    Avx2Blocks<6>, Avx2Blocks<7>, Avx2Blocks<8>};

}  // namespace

void MaskBlocksAvx2(const char* data, std::size_t blocks, const char* wanted, std::size_t count, std::uint64_t* masks) {
    kAvx2[count](data, blocks, wanted, masks);
}

}  // namespace aerotally
