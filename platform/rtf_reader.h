#pragma once
// A reader for the common subset of rich text that a readme uses: bold, italic,
// underline, font size, colour, centred or left paragraphs, line breaks and the
// usual escapes. Everything else (fonts, styles, pictures, document info, unknown
// destinations) is skipped. It accepts any bytes: malformed input gives some
// document, never a crash, and its cost is linear in the input.

#include <string>
#include <string_view>
#include <vector>

namespace aerotally {

struct RtfColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const RtfColor&, const RtfColor&) = default;
};

enum class RtfAlignment { Left, Center, Right };  // justified paragraphs read as left

struct RtfRun {
    // Windows-1252. A line break inside the paragraph (\line) is '\n', a tab '\t'.
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double size = 12.0;  // points
    RtfColor color;  // black unless the colour table gives one
    friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

struct RtfParagraph {
    RtfAlignment alignment = RtfAlignment::Left;
    std::vector<RtfRun> runs;  // neighbouring runs differ in format
    friend bool operator==(const RtfParagraph&, const RtfParagraph&) = default;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
};

// True when the bytes start like a rich-text file ("{\rtf").
[[nodiscard]] bool LooksLikeRtf(std::string_view bytes);

[[nodiscard]] RtfDocument ReadRtf(std::string_view rtf);

}  // namespace aerotally
