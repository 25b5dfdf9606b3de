#pragma once
// The pool of player names the made-up logs draw from: a few hundred call signs
// as players pick them, Windows-1252 bytes (umlauts, blanks, squadron tags,
// names that differ only in letter case).

#include <span>
#include <string>

namespace aerotally::log_generator {

[[nodiscard]] std::span<const std::string> CallSigns();

}  // namespace aerotally::log_generator
