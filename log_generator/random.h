#pragma once
// A small deterministic random source (xoshiro256**, seeded through splitmix64).
// Hand-rolled because <random>'s distributions differ between standard libraries,
// and a seed must give the same log everywhere.

#include <cstdint>
#include <iterator>

namespace aerotally::log_generator {

class Random {
public:
    explicit Random(std::uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, n); n must be positive.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32); }

    // Uniform in [low, high], both included.
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint32_t>(high - low) + 1)); }

    bool OneIn(std::uint32_t n) { return Below(n) == 0; }

    template <class Items>
    const auto& Pick(const Items& items) {
        return items[Below(static_cast<std::uint32_t>(std::size(items)))];
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4];
};

}  // namespace aerotally::log_generator
