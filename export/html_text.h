#pragma once
// Texts of the log (player names, chat) and of the text table put into an HTML
// page: Windows-1252 turned into UTF-8 with every character that HTML gives a
// meaning escaped, so a name such as <script> shows as written and runs nothing.

#include <string>
#include <string_view>

namespace aerotally {

// Escapes & < > " and ' (safe in text and in quoted attribute values); control
// characters other than tab, which HTML does not allow in a page, become U+FFFD.
void AppendHtmlText(std::string& out, std::string_view cp1252);
[[nodiscard]] std::string HtmlText(std::string_view cp1252);

}  // namespace aerotally
