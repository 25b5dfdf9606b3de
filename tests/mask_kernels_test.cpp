/*
 * Compares every mask kernel usable on this machine, and ByteBlock's Equal, with a simple loop
 * over the bytes. A kernel takes a number of blocks and a few wanted bytes and writes one 64-bit
 * mask for each pair of them. The data is random but the same in each run, so a failure can be
 * repeated from the round, block and byte it prints.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/byte_masks.h"
#include "text/mask_kernels.h"

namespace aerotally {
namespace {

// The reference: bit i stands for byte i of the block, the first byte being the lowest bit. "a-a"
// at the start of a block sets bits 0 and 2 for 'a'.
std::uint64_t MaskByBytes(const char* block, char wanted) {
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < kBlockBytes; ++i) {
        if (block[i] == wanted) mask |= std::uint64_t{1} << i;
    }
    return mask;
}

// Random blocks of few distinct bytes (so that every mask has bits, and runs of
// them), at every alignment, looked at for 1 to 8 wanted bytes among them: high
// bytes, NUL, CR and LF included.
TEST(MaskKernels, EveryKernelMakesTheMasksOfAByteLoop) {
    // The length is given because the text starts with a NUL, at which a plain literal would end.
    // The "a" stands apart so that it is not read as a further digit of \x7f.
    const std::string alphabet(
        "\0\r\n-Ch \x80\xff\x7f"
        "a",
        11);
    // A fixed seed, and % in place of the library's distributions, whose results may differ
    // between implementations.
    std::mt19937 random(20260);
    const auto kernels = UsableMaskKernels();
    ASSERT_FALSE(kernels.empty());
    EXPECT_STREQ(kernels.front().name, "plain");
    // The list runs from the plain kernel to the fastest, and the choice made for normal use has
    // to be its last entry.
    EXPECT_EQ(FastestMaskKernel(), kernels.back().kernel);
#if defined(__x86_64__) && !defined(AEROTALLY_PLAIN_SCAN)
    if (__builtin_cpu_supports("avx2")) {
        EXPECT_STREQ(kernels.back().name, "AVX2");
    }
#endif
    for (const NamedMaskKernel& kernel : kernels) {
        SCOPED_TRACE(kernel.name);
        for (int round = 0; round < 3000; ++round) {
            const std::size_t blocks = 1 + random() % 9;
            // Shifts the start of the blocks by 0 to kBlockBytes - 1, so a kernel may not count on
            // aligned data. The string is longer by the same offset, which keeps the last block
            // inside it.
            const std::size_t offset = random() % kBlockBytes;
            std::string bytes(offset + blocks * kBlockBytes, '\0');
            // From 2 to all 11 bytes of the alphabet. With 2 the data is only NUL and CR, in long
            // runs.
            const std::size_t distinct = 2 + random() % (alphabet.size() - 1);
            for (char& byte : bytes) byte = alphabet[random() % distinct];
            const std::size_t count = 1 + random() % kMaxMaskBytes;
            char wanted[kMaxMaskBytes];
            for (std::size_t k = 0; k < count; ++k) wanted[k] = alphabet[random() % alphabet.size()];

            // Exactly the room the kernel may fill, one mask for each block and wanted byte.
            std::vector<std::uint64_t> masks(blocks * count);
            kernel.kernel(bytes.data() + offset, blocks, wanted, count, masks.data());
            for (std::size_t b = 0; b < blocks; ++b) {
                const char* block = bytes.data() + offset + b * kBlockBytes;
                for (std::size_t k = 0; k < count; ++k) {
                    const std::uint64_t expected = MaskByBytes(block, wanted[k]);
                    // The masks of one block lie together in the order of the wanted bytes: with 3
                    // of them, block 2 and byte 1 are at 2 * 3 + 1 = 7.
                    ASSERT_EQ(masks[b * count + k], expected)
                        << "round " << round << " block " << b << " byte " << static_cast<int>(wanted[k]);
                    ASSERT_EQ(ByteBlock(block).Equal(wanted[k]), expected);
                }
            }
        }
    }
}

}  // namespace
}  // namespace aerotally
