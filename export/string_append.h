#pragma once
// Pages are built by appending to one string: appending each piece in turn
// makes no temporary strings, as a chain of + would for every piece.

#include <string>

namespace aerotally {

// Appends every piece (a string, a string_view, a character array) to out.
template <typename... Pieces>
void AppendAll(std::string& out, const Pieces&... pieces) {
    (out.append(pieces), ...);
}

}  // namespace aerotally
