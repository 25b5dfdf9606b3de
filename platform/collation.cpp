/*
 * Sorts names in place through one precomputed key for each, ordering indices instead of strings
 * so that keys and names stay paired during the sort.
 */
#include "platform/collation.h"

#include <algorithm>
#include <numeric>

#include "platform/collation_keys.h"

namespace aerotally {

void SortCaseInsensitive(std::vector<std::string>& names) {
    std::vector<std::string> keys = CaseInsensitiveSortKeys(names);
    if (keys.size() != names.size()) keys = names;  // no collation at all: byte order is still a stable answer
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (keys[a] != keys[b]) return keys[a] < keys[b];
        return names[a] < names[b];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    // Moving is possible because order holds each index once and the comparisons are over.
    for (std::size_t index : order) sorted.push_back(std::move(names[index]));
    names = std::move(sorted);
}

}  // namespace aerotally
