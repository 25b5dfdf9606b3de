#pragma once
// Bit masks of many 64-byte blocks at once, for the text scan: for each block and
// each wanted byte, bit i is set when the block's byte i is that byte. Several
// kernels make the same bits; the fastest one this processor runs is chosen once,
// at run time, so a program built for every x86-64 processor still uses AVX2
// where it is there.
//
// Nothing here is inline: the AVX2 kernel's file is compiled for AVX2 alone and
// must share no code with the rest.

#include <cstddef>
#include <cstdint>
#include <span>

namespace aerotally {

// At most this many bytes are looked for in one call.
inline constexpr std::size_t kMaxMaskBytes = 8;

// masks[b * count + k]: the mask of wanted[k] in the 64 bytes at data + 64 * b,
// for b < blocks (all of them readable). 1 <= count <= kMaxMaskBytes.
using MaskKernel = void (*)(const char* data, std::size_t blocks, const char* wanted, std::size_t count,
                            std::uint64_t* masks);

struct NamedMaskKernel {
    const char* name;
    MaskKernel kernel;
};

// Every kernel this processor runs, the plain one first and the fastest last.
[[nodiscard]] std::span<const NamedMaskKernel> UsableMaskKernels();
// The last of them.
[[nodiscard]] MaskKernel FastestMaskKernel();

// The AVX2 kernel, in a file of its own; only for processors that have AVX2.
void MaskBlocksAvx2(const char* data, std::size_t blocks, const char* wanted, std::size_t count, std::uint64_t* masks);

}  // namespace aerotally
