/*
 * Feeds short rich text strings to the reader and compares the paragraphs and runs that come back.
 * Text checks flatten the document into one string, while format checks look at the runs
 * themselves, including where one ends and the next begins. Later tests turn to skipped groups,
 * extreme nesting, broken input and random symbols, where the reader has to return a document
 * whatever it is given.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/rtf_reader.h"

namespace aerotally {
namespace {

// The document's text, paragraphs joined with '|'.
std::string PlainText(const RtfDocument& document) {
    std::string text;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        // The separator goes only between paragraphs, so an empty one shows as "||". Run
        // boundaries disappear here, so a test that cares about them must compare runs.
        if (i > 0) text += '|';
        for (const auto& run : document.paragraphs[i].runs) text += run.text;
    }
    return text;
}

// Size and colour are not set and keep the defaults of RtfRun, so expected runs built here stand
// for text in the default size and colour.
RtfRun MakeRun(std::string text, bool bold = false, bool italic = false, bool underline = false) {
    RtfRun run;
    run.text = std::move(text);
    run.bold = bold;
    run.italic = italic;
    run.underline = underline;
    return run;
}

TEST(RtfReader, RecognisesRichTextByItsStart) {
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi x}"));
    EXPECT_FALSE(LooksLikeRtf("readme\r\n{\\rtf1}"));
    EXPECT_FALSE(LooksLikeRtf(""));
}

struct TextCase {
    const char* rtf;
    const char* text;
};

TEST(RtfReader, EscapesAndCharactersGiveWindows1252Text) {
    const TextCase cases[] = {
        {"{\\rtf1\\ansi Hello \\{x\\} \\\\ end}", "Hello {x} \\ end"},
        {"{\\rtf1 caf\\'e9 \\'80uro}", "caf\xE9 \x80uro"},
        {"{\\rtf1 M\\u252?nchen}", "M\xFCnchen"},  // the fallback '?' is skipped
        {"{\\rtf1\\uc2 \\u228 ae!}", "\xE4!"},  // two fallback characters
        {"{\\rtf1 \\u228\\'e4x}", "\xE4x"},  // \'xx is one fallback character
        {"{\\rtf1 \\u8364\\'80 \\u-4064?}", "\x80 ?"},  // negative: U+F020, not in the code page
        {"{\\rtf1 \\u1046 Zh}", "Zh"},  // not in the code page: fallback shown
        {"{\\rtf1\\uc0 \\u252\\u246}", "\xFC\xF6"},
        {"{\\rtf1 a\\tab b\\~c\\_d\\-e}",
         "a\tb\xA0"
         "c-de"},
        {"{\\rtf1 \\ldblquote x\\rdblquote \\emdash\\bullet}", "\x93x\x94\x97\x95"},
        {"{\\rtf1 one\r\ntwo\n}", "onetwo"},  // source line breaks carry no text
        {"{\\rtf1 kept}dropped", "kept"},  // nothing after the document's group
        {"{\\rtf1 a\\unknownword b\\unknown-12 c}", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(PlainText(ReadRtf(c.rtf)), c.text);
    }
}

TEST(RtfReader, CharacterFormatsSplitTheTextIntoRuns) {
    // The braces around "i" confine bold and italic to that group, so "j" is plain with no \b0 or
    // \i0. \b1 means the same as \b, and \plain clears what is on. Spaces after the control words
    // are delimiters and reach no run.
    auto document = ReadRtf("{\\rtf1 a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone f\\ul g\\ul0 h{\\b\\i i}j\\b1 k\\plain l}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    std::vector<RtfRun> expected{MakeRun("a"),
                                 MakeRun("b", true),
                                 MakeRun("c"),
                                 MakeRun("d", false, true),
                                 MakeRun("e", false, false, true),
                                 MakeRun("f"),
                                 MakeRun("g", false, false, true),
                                 MakeRun("h"),
                                 MakeRun("i", true, true),
                                 MakeRun("j"),
                                 MakeRun("k", true),
                                 MakeRun("l")};
    EXPECT_EQ(document.paragraphs[0].runs, expected);
}

TEST(RtfReader, FontSizeInHalfPointsAndColoursFromTheTable) {
    // The colour table opens with an empty entry before its first semicolon. That is index 0, the
    // automatic colour, so red is 1 and blue is 2. Sizes are halved: \fs32 gives 16 and \fs17
    // gives 8.5, while \fs0 falls back to the default 12.
    auto document = ReadRtf(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}"
        "default\\fs32\\cf1 red\\cf2 blue\\fs17\\cf9 none\\cf0 auto\\fs0 reset}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    const auto& runs = document.paragraphs[0].runs;
    // Six pieces of text make five runs, because "none" and "auto" end up with the same size and
    // colour and are joined.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "default");
    EXPECT_EQ(runs[0].size, 12.0);
    EXPECT_EQ(runs[0].color, (RtfColor{0, 0, 0}));
    EXPECT_EQ(runs[1].text, "red");
    EXPECT_EQ(runs[1].size, 16.0);
    EXPECT_EQ(runs[1].color, (RtfColor{255, 0, 0}));
    EXPECT_EQ(runs[2].color, (RtfColor{0, 128, 255}));
    EXPECT_EQ(runs[3].text, "noneauto");  // an index past the table is the automatic colour
    EXPECT_EQ(runs[3].size, 8.5);
    EXPECT_EQ(runs[3].color, (RtfColor{0, 0, 0}));
    EXPECT_EQ(runs[4].size, 12.0);
}

TEST(RtfReader, ParagraphsKeepTheirAlignment) {
    // \pard drops the centring, \line breaks the line inside its paragraph, and the doubled \par
    // leaves an empty paragraph between. The last paragraph counts although no \par closes it.
    // Justified text is reported as left-aligned.
    auto document = ReadRtf("{\\rtf1\\qc Title\\par\\pard Body\\line next\\par\\par\\qr right\\par\\qj end}");
    ASSERT_EQ(document.paragraphs.size(), 5u);
    EXPECT_EQ(PlainText(document), "Title|Body\nnext||right|end");
    EXPECT_EQ(document.paragraphs[0].alignment, RtfAlignment::Center);
    EXPECT_EQ(document.paragraphs[1].alignment, RtfAlignment::Left);
    EXPECT_TRUE(document.paragraphs[2].runs.empty());
    EXPECT_EQ(document.paragraphs[3].alignment, RtfAlignment::Right);
    EXPECT_EQ(document.paragraphs[4].alignment, RtfAlignment::Left);
}

TEST(RtfReader, AlignmentEndsWithItsGroup) {
    // The first \par stands inside the group, so that paragraph is finished while the centring
    // still holds. The final \par closes "left" without opening a third, empty paragraph.
    auto document = ReadRtf("{\\rtf1{\\qc centred\\par}left\\par}");
    ASSERT_EQ(document.paragraphs.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].alignment, RtfAlignment::Center);
    EXPECT_EQ(document.paragraphs[1].alignment, RtfAlignment::Left);
}

TEST(RtfReader, DestinationsWithoutDocumentTextAreSkipped) {
    const char* rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1 Courier;}}"
        "{\\stylesheet{\\s0 Normal;}}"
        "{\\info{\\title Secret}{\\author Someone}}"
        "{\\*\\generator Writer 1.0;}"
        "{\\*\\unknowndestination {nested} text\\par}"
        "{\\pict\\pngblip\\bin6 }{\\}\\ 89abcdef}"
        "{\\header head\\par}"
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}"
        "\\f0\\fs20 Body\\par}";
    EXPECT_EQ(PlainText(ReadRtf(rtf)), "shownBody");
}

TEST(RtfReader, DeepNestingIsBoundedAndStillBalanced) {
    // Deep enough that a reader using a stack frame per brace is likely to run out of stack. Every
    // closing brace still has to be matched, or "y" would not return to the plain format from
    // outside the groups.
    const int depth = 100000;
    std::string rtf = "{\\rtf1 " + std::string(depth, '{') + "\\b x" + std::string(depth, '}') + "y}";
    auto document = ReadRtf(rtf);
    ASSERT_EQ(document.paragraphs.size(), 1u);
    const auto& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], MakeRun("x", true));
    EXPECT_EQ(runs[1], MakeRun("y"));
}

TEST(RtfReader, MalformedInputGivesADocumentWithoutFailing) {
    const TextCase cases[] = {
        {"", ""},
        {"\\", ""},
        {"{", ""},
        {"}}}x", "x"},  // stray closing braces are ignored
        {"{\\rtf1 a\\'", "a"},  // cut inside an escape
        {"{\\rtf1 a\\'4", "a4"},
        {"{\\rtf1 a\\'zz", "azz"},
        {"{\\rtf1 a\\bin999999999999 bc}", "a"},  // binary data longer than the input
        {"{\\rtf1 a\\bin-3 bc}", "abc"},
        {"{\\rtf1 a\\u}", "a"},
        {"{\\rtf1 a\\u-99999999999999 b}", "ab"},
        {"{\\rtf1\\uc99999999999 \\u252 abc}", "\xFC"},
        {"{\\rtf1 \\fs-5 x\\fs999999999999 y}", "xy"},
        {"{\\rtf1 a\\cf-1 b\\cf99999999999 c}", "abc"},
        {"{\\rtf1{\\colortbl\\red300\\green-5;}\\cf0 z}", "z"},
        {"plain text, no group", "plain text, no group"},
        {"{\\rtf1 a\x01"
         "b}",
         "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(PlainText(ReadRtf(c.rtf)), c.text);
    }
    // Embedded NUL bytes are ordinary input.
    EXPECT_EQ(PlainText(ReadRtf(std::string_view("{\\rtf1 a\0b}", 11))), "ab");
    // The number after the long word fits in 64 bits but not in 32. The whole word is unknown and
    // dropped, and the space ends it, so only "t" remains.
    std::string longWord = "{\\rtf1 \\" + std::string(100000, 'x') + "1234567890123456789 t}";
    EXPECT_EQ(PlainText(ReadRtf(longWord)), "t");
}

TEST(RtfReader, RandomInputsOfRichTextSymbolsAreRead) {
    // Bytes that steer the reader, mixed at random: every input must be read to
    // its end without failing, and no run may be empty.
    const std::string alphabet = "{}\\'*;0123456789-abfiuclpqrdtxn \xE4\r\n";
    // The fixed seed repeats the same inputs on each run with one standard library. Distributions
    // may give other values under another library, so a failing input is best taken from the
    // message.
    std::mt19937 random(12345);
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 200);
    for (int i = 0; i < 2000; ++i) {
        std::string input;
        for (int n = length(random); n > 0; --n) input.push_back(alphabet[pick(random)]);
        // The loop keeps the temporary document alive because paragraphs is a data member. With a
        // function returning a reference, it could be destroyed before the first pass.
        for (const auto& paragraph : ReadRtf(input).paragraphs) {
            for (const auto& run : paragraph.runs) ASSERT_FALSE(run.text.empty()) << input;
        }
    }
}

}  // namespace
}  // namespace aerotally
