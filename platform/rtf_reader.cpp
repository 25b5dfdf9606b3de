/*
 * Turns the bytes of a rich-text file into paragraphs of formatted Windows-1252 runs in a single
 * forward pass. Parse sends braces to the group stack, backslashes to ReadControl and other text
 * to Character. Control words change the current group's state, and AppendText stamps that state
 * on each byte it stores. The state is saved at an opening brace and restored at the closing one,
 * while the colour table, the open paragraph and the document lie outside it and outlast the
 * group. Every step must leave the read position at or before the end of the input.
 */
#include "platform/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "platform/cp1252.h"

namespace aerotally {
namespace {

// Real documents nest a handful of groups; deeper groups share the state of the
// deepest one kept, so hostile input cannot make the stack grow without bound.
constexpr std::size_t kMaxGroupDepth = 256;
// Sizes are kept in half points, as \fs counts them: 24 is 12 points, the same as RtfRun's own
// default.
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;  // the largest size word processors offer
// Capping after every digit keeps the next multiplication by ten far inside 64 bits, however long
// the number is.
constexpr std::int64_t kParameterLimit = 1'000'000'000;

// Groups whose content is no document text.
constexpr std::string_view kSkippedDestinations[] = {"fonttbl",   "stylesheet",
                                                     "info",      "pict",
                                                     "object",    "header",
                                                     "headerl",   "headerr",
                                                     "headerf",   "footer",
                                                     "footerl",   "footerr",
                                                     "footerf",   "footnote",
                                                     "listtable", "listoverridetable",
                                                     "revtbl",    "rsidtbl",
                                                     "filetbl",   "xmlnstbl",
                                                     "themedata", "colorschememapping",
                                                     "datastore", "latentstyles"};

struct NamedCharacter {
    std::string_view word;
    char byte;
};
constexpr NamedCharacter kNamedCharacters[] = {{"tab", '\t'},      {"line", '\n'},        {"emdash", '\x97'},
                                               {"endash", '\x96'}, {"bullet", '\x95'},    {"lquote", '\x91'},
                                               {"rquote", '\x92'}, {"ldblquote", '\x93'}, {"rdblquote", '\x94'}};

// RtfRun knows one kind of underline, so these variants all set the same flag.
constexpr std::string_view kUnderlineWords[] = {"ul", "uld", "uldb", "ulw", "ulth"};

// Decides what becomes of words and characters. It is part of GroupState, so the closing brace of
// a skipped group or colour table brings text back by itself.
enum class Destination { Text, ColorTable, Skipped };

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = kDefaultHalfPoints;
    // Index into the colour table, kept as read and checked only when text is appended.
    std::int64_t colorIndex = 0;
    RtfAlignment alignment = RtfAlignment::Left;
    std::int64_t unicodeFallback = 1;  // \ucN: characters after \uN that stand in for it
    Destination destination = Destination::Text;
};

// The name is a view into the input, and the parameter stays 0 when none was written.
struct ControlWord {
    std::string_view name;
    bool hasParameter = false;
    std::int64_t parameter = 0;

    // On/off words: no parameter or any non-zero one switches on.
    [[nodiscard]] bool Switch() const { return !hasParameter || parameter != 0; }
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The -1 for any other character lets ControlSymbol reject a malformed \' escape.
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The Windows-1252 byte of a UTF-16 code unit, or nothing when the code page lacks it.
std::optional<char> Cp1252Of(std::int64_t codeUnit) {
    if (codeUnit < 0) codeUnit += 65536;  // \uN is a signed 16-bit number
    // Half of a surrogate pair is no character by itself, and parameters below -65536 are still
    // negative here.
    if (codeUnit < 0 || codeUnit > 0xFFFF || (codeUnit >= 0xD800 && codeUnit <= 0xDFFF)) return std::nullopt;
    if (codeUnit < 0x20 && codeUnit != '\t') return std::nullopt;  // no control bytes in the text
    // A real question mark must return early, because further down a '?' from the conversion means
    // that the code page lacks the character.
    if (codeUnit == '?') return '?';
    auto cp = static_cast<std::uint32_t>(codeUnit);
    std::string utf8;
    if (cp < 0x80) {
        utf8.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    std::string byte = Utf8ToCp1252(utf8);
    if (byte.size() != 1 || byte[0] == '?') return std::nullopt;
    return byte[0];
}

// Good for one Parse, which moves the document out. The input is only viewed, so it must outlive
// the parser.
class RtfParser {
public:
    explicit RtfParser(std::string_view input) : input_(input) {}

    RtfDocument Parse() {
        while (pos_ < input_.size()) {
            char c = input_[pos_++];
            if (c == '{') {
                OpenGroup();
            } else if (c == '}') {
                // Anything after the document's closing brace is ignored.
                if (CloseGroup()) break;  // the document's own group has ended
            } else if (c == '\\') {
                ReadControl();
            } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
                Character(c);
            }  // line breaks and other control bytes of the source carry no text
        }
        // Text without a final \par still makes a paragraph, but an empty rest does not.
        // EndParagraph, by contrast, keeps empty paragraphs, which are the blank lines.
        if (!paragraph_.runs.empty()) document_.paragraphs.push_back(std::move(paragraph_));
        return std::move(document_);
    }

private:
    void OpenGroup() {
        // A fallback never reaches across a brace, so a count left over must not swallow text of
        // another group.
        fallbackToSkip_ = 0;
        if (stack_.size() < kMaxGroupDepth) {
            stack_.push_back(state_);
        } else {
            ++untrackedDepth_;
        }
    }

    // True when the outermost group closed.
    bool CloseGroup() {
        fallbackToSkip_ = 0;
        // Groups beyond the limit saved no state, so their closing braces are only counted off.
        // Popping here would end an outer group too early.
        if (untrackedDepth_ > 0) {
            --untrackedDepth_;
            return false;
        }
        if (stack_.empty()) return false;  // a stray brace
        state_ = stack_.back();
        stack_.pop_back();
        return stack_.empty();
    }

    void ReadControl() {
        if (pos_ >= input_.size()) return;
        if (!IsLetter(input_[pos_])) {
            ControlSymbol(input_[pos_++]);
            return;
        }
        ControlWord word;
        std::size_t start = pos_;
        while (pos_ < input_.size() && IsLetter(input_[pos_])) ++pos_;
        word.name = input_.substr(start, pos_ - start);
        // A minus sign belongs to the word only before a digit: "\b-x" is the word b followed by
        // the text "-x".
        bool negative = pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1]);
        if (negative) ++pos_;
        while (pos_ < input_.size() && IsDigit(input_[pos_])) {
            word.hasParameter = true;
            word.parameter = std::min(word.parameter * 10 + (input_[pos_++] - '0'), kParameterLimit);
        }
        if (negative) word.parameter = -word.parameter;
        // Only one space is taken; a second one is text.
        if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
        Word(word);
    }

    void ControlSymbol(char symbol) {
        switch (symbol) {
            case '\'': {
                int high = pos_ < input_.size() ? HexValue(input_[pos_]) : -1;
                int low = pos_ + 1 < input_.size() ? HexValue(input_[pos_ + 1]) : -1;
                // Only the apostrophe has been consumed here, so the characters after it are read
                // as ordinary input.
                if (high < 0 || low < 0) return;
                pos_ += 2;
                Character(static_cast<char>(high * 16 + low));
                return;
            }
            case '\\':
            case '{':
            case '}': Character(symbol); return;
            case '~': Character('\xA0'); return;
            case '_': Character('-'); return;
            // This skips the rest of the group whatever destination word follows, since Word
            // ignores all but \bin once the state is Skipped.
            case '*': state_.destination = Destination::Skipped; return;
            case '\r':
            case '\n': EndParagraph(); return;
            default:  // \- (optional hyphen) and unknown symbols show nothing
                if (fallbackToSkip_ > 0) --fallbackToSkip_;
                return;
        }
    }

    void Word(const ControlWord& word) {
        // Comes before the fallback and destination checks because the raw bytes may contain
        // braces and backslashes, which would upset the group count if parsed.
        if (word.name == "bin") {  // binary data, in any destination
            auto length = static_cast<std::size_t>(std::max<std::int64_t>(word.parameter, 0));
            // A length beyond the end of the input stops at the end.
            pos_ += std::min(length, input_.size() - pos_);
            return;
        }
        // A control word stands for one fallback character and then has no effect of its own.
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
            return;
        }
        switch (state_.destination) {
            case Destination::Skipped: return;
            case Destination::ColorTable: ColorComponent(word); return;
            case Destination::Text: TextWord(word); return;
        }
    }

    void ColorComponent(const ControlWord& word) {
        int value = static_cast<int>(std::clamp<std::int64_t>(word.parameter, 0, 255));
        if (word.name == "red") {
            pendingColor_.red = value;
        } else if (word.name == "green") {
            pendingColor_.green = value;
        } else if (word.name == "blue") {
            pendingColor_.blue = value;
        }
    }

    void TextWord(const ControlWord& word) {
        const std::string_view name = word.name;
        if (std::ranges::find(kSkippedDestinations, name) != std::end(kSkippedDestinations)) {
            state_.destination = Destination::Skipped;
        } else if (name == "colortbl") {
            state_.destination = Destination::ColorTable;
            // A later colour table replaces the earlier one instead of adding to it.
            colors_.clear();
            pendingColor_ = {};
        } else if (name == "par" || name == "sect" || name == "page") {
            EndParagraph();
        } else if (name == "pard" || name == "ql" || name == "qj") {
            state_.alignment = RtfAlignment::Left;
        } else if (name == "qc") {
            state_.alignment = RtfAlignment::Center;
        } else if (name == "qr") {
            state_.alignment = RtfAlignment::Right;
        } else if (name == "plain") {
            GroupState plain;
            state_.bold = plain.bold;
            state_.italic = plain.italic;
            state_.underline = plain.underline;
            state_.halfPoints = plain.halfPoints;
            state_.colorIndex = plain.colorIndex;
        } else if (name == "b") {
            state_.bold = word.Switch();
        } else if (name == "i") {
            state_.italic = word.Switch();
        } else if (std::ranges::find(kUnderlineWords, name) != std::end(kUnderlineWords)) {
            state_.underline = word.Switch();
        } else if (name == "ulnone") {
            state_.underline = false;
        } else if (name == "fs") {
            // A missing, zero or negative size gives the default.
            state_.halfPoints = word.parameter > 0
                                    ? static_cast<int>(std::min<std::int64_t>(word.parameter, kMaxHalfPoints))
                                    : kDefaultHalfPoints;
        } else if (name == "cf") {
            state_.colorIndex = std::max<std::int64_t>(word.parameter, 0);
        } else if (name == "uc") {
            state_.unicodeFallback = std::max<std::int64_t>(word.parameter, 0);
        } else if (name == "u") {
            // A character the code page holds replaces its fallback; any other one
            // leaves the fallback to be shown.
            if (auto byte = Cp1252Of(word.parameter)) {
                AppendText(*byte);
                fallbackToSkip_ = state_.unicodeFallback;
            }
        } else {
            for (const auto& named : kNamedCharacters) {
                if (named.word == name) {
                    AppendText(named.byte);
                    return;
                }
            }
        }
    }

    void Character(char c) {
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
            return;
        }
        switch (state_.destination) {
            case Destination::Skipped: return;
            case Destination::ColorTable:
                // Each semicolon ends an entry, even one without components. In
                // "{\colortbl;\red255\green0\blue0;}" entry 0 is therefore black and \cf1 selects
                // red.
                if (c == ';') {
                    colors_.push_back(pendingColor_);
                    pendingColor_ = {};
                }
                return;
            case Destination::Text: AppendText(c); return;
        }
    }

    // Extends the last run while the format stays the same and starts a new one when it changes,
    // which keeps neighbouring runs different.
    void AppendText(char c) {
        RtfRun format;
        format.bold = state_.bold;
        format.italic = state_.italic;
        format.underline = state_.underline;
        format.size = state_.halfPoints / 2.0;
        // An index past the table leaves the run black. TextWord has already raised negative ones
        // to 0.
        if (state_.colorIndex < static_cast<std::int64_t>(colors_.size())) {
            format.color = colors_[static_cast<std::size_t>(state_.colorIndex)];
        }
        paragraph_.alignment = state_.alignment;
        auto& runs = paragraph_.runs;
        if (runs.empty() || !SameFormat(runs.back(), format)) runs.push_back(std::move(format));
        runs.back().text.push_back(c);
    }

    // Leaves out the text, which RtfRun's own comparison would include.
    static bool SameFormat(const RtfRun& a, const RtfRun& b) {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.size == b.size &&
               a.color == b.color;
    }

    void EndParagraph() {
        // A backslash before a line break gets here from any destination, and must not end a
        // paragraph inside a skipped group or colour table.
        if (state_.destination != Destination::Text) return;
        // Set again here because an empty paragraph never went through AppendText.
        paragraph_.alignment = state_.alignment;
        document_.paragraphs.push_back(std::move(paragraph_));
        // The moved-from paragraph has no dependable content, so it is reset before reuse.
        paragraph_ = {};
    }

    std::string_view input_;
    std::size_t pos_ = 0;
    GroupState state_;
    // The saved states of the open groups, at most kMaxGroupDepth of them.
    std::vector<GroupState> stack_;
    std::size_t untrackedDepth_ = 0;
    std::int64_t fallbackToSkip_ = 0;
    std::vector<RtfColor> colors_;
    RtfColor pendingColor_;
    RtfParagraph paragraph_;
    RtfDocument document_;
};

}  // namespace

bool LooksLikeRtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

RtfDocument ReadRtf(std::string_view rtf) { return RtfParser(rtf).Parse(); }

}  // namespace aerotally
