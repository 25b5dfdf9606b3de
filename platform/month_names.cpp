#include "platform/month_names.h"

#include <array>
#include <map>
#include <string_view>

#include "platform/cp1252.h"
#include "platform/month_name_sources.h"

namespace aerotally {
namespace {

constexpr std::size_t kMonths = 12;

bool IsCp1252Word(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsCp1252Letter(c)) return false;
    }
    return true;
}

std::unordered_map<std::string, int> BuildTable() {
    // For every name, how many locales give it to each month.
    std::map<std::string, std::array<int, kMonths>> votes;
    for (const LocaleMonthName& name : EveryLocalesMonthNames()) {
        if (name.month < 1 || name.month > static_cast<int>(kMonths)) continue;
        std::string_view utf8 = name.utf8;
        if (utf8.ends_with('.')) utf8.remove_suffix(1);
        // A character the code page lacks becomes '?', which is no letter.
        const std::string cp1252 = Utf8ToCp1252(utf8);
        if (!IsCp1252Word(cp1252)) continue;
        ++votes[Cp1252ToLower(cp1252)][static_cast<std::size_t>(name.month - 1)];
    }
    std::unordered_map<std::string, int> table;
    for (const auto& [name, months] : votes) {
        // The earlier month wins a tie, so the table is the same on every run.
        std::size_t best = 0;
        for (std::size_t month = 1; month < months.size(); ++month) {
            if (months[month] > months[best]) best = month;
        }
        table.emplace(name, static_cast<int>(best) + 1);
    }
    return table;
}

}  // namespace

const std::unordered_map<std::string, int>& LocaleMonthNames() {
    static const std::unordered_map<std::string, int> table = BuildTable();
    return table;
}

}  // namespace aerotally
