#pragma once
// The table behind Cp1252RootSortKey, written by tools/make_cp1252_collation_table.cpp.
// ICU's weights are replaced by their ranks, one byte a weight: the primary ranks
// start at 2, so that 1 can end the primary level of a key.

#include <array>
#include <span>
#include <string_view>

namespace aerotally {

// What one character (or one contraction) adds to each level of a key; an
// ignorable character adds nothing, an expansion (ß, æ, ½) several weights.
struct Cp1252CollationWeights {
    std::string_view primary;
    std::string_view secondary;
};

// Two characters that collate as one, in place of their own weights.
struct Cp1252Contraction {
    std::string_view characters;
    Cp1252CollationWeights weights;
};

extern const std::array<Cp1252CollationWeights, 256> kCp1252RootWeights;  // by byte
extern const std::span<const Cp1252Contraction> kCp1252RootContractions;

}  // namespace aerotally
