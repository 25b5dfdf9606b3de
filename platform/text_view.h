#pragma once
// The text area's content as data: lines with the character format in force when
// each was appended, and one paragraph alignment. The window renders it; the
// command line prints the texts.

#include <string>
#include <vector>

namespace aerotally {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct CharFormat {
    int size = 8;  // points
    Rgb color;
    bool bold = false;
    bool underline = false;
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

enum class Alignment { Left, Center };

struct TextLine {
    std::string text;  // Windows-1252
    CharFormat format;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct TextView {
    Alignment alignment = Alignment::Left;
    std::vector<TextLine> lines;
};

}  // namespace aerotally
