#include "log/navigation_tree.h"

#include "log/log_lines.h"

namespace aerotally {

std::string TreeDateText(std::string_view date) {
    std::string text(Sub(date, 4, 2));
    text += "/";
    text += Sub(date, 1, 2);
    text += "/";
    text += Sub(date, 7, 4);
    return text;
}

}  // namespace aerotally
