#include <gtest/gtest.h>

#include "platform/concurrency.h"
#include "platform/errors.h"
#include "platform/small_text_file.h"
#include "test_support.h"
#include "text/text_file.h"

namespace aerotally {
namespace {

std::vector<std::string> Cut(std::string_view bytes) {
    TextLines lines = TextLines::FromBytes(bytes);
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.size(); ++i) result.emplace_back(lines[i]);
    return result;
}

std::vector<std::string> SmallLines(const SmallTextFile& lines) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.size(); ++i) result.emplace_back(lines[i]);
    return result;
}

// Bytes and the lines the text rules cut them into.
using LineCase = std::pair<std::string, std::vector<std::string>>;
std::vector<LineCase> LineCuttingCases() {
    using V = std::vector<std::string>;
    return {
        {"", V{}},
        {"a", V{"a"}},
        {"a\r\nb\r\n", V{"a", "b"}},
        {"a\nb\n", V{"a", "b"}},
        {"a\rb\r", V{"a", "b"}},
        {"a\n\rb", V{"a", "", "b"}},  // LF CR is two breaks
        {"a\r\n\r\nb", V{"a", "", "b"}},
        {"\n", V{""}},
        {"\r\n\r\n", V{"", ""}},
        {std::string("a\nb\0c\nd", 7), V{"a", "b"}},  // NUL ends the text
        {std::string("\0abc", 4), V{}},
    };
}

TEST(TextFile, LineCutting) {
    for (const auto& [bytes, expected] : LineCuttingCases()) EXPECT_EQ(Cut(bytes), expected);
}

// The small files' plain pass (INI files, a prefix's registry) cuts by the same rules.
TEST(TextFile, SmallFilesAreCutByTheSameRules) {
    testing::TempDir dir;
    for (const auto& [bytes, expected] : LineCuttingCases()) {
        EXPECT_EQ(SmallLines(SmallTextFile(bytes)), expected);
        testing::WriteBytes(dir / "small.ini", bytes);
        EXPECT_EQ(SmallLines(SmallTextFile::Read(dir / "small.ini")), expected);
    }
}

TEST(TextFile, LongTextAcrossBlocksAndChunks) {
    // Lines of every length around the 64-byte scan blocks, with every break kind.
    std::string bytes;
    std::vector<std::string> expected;
    const char* breaks[] = {"\r\n", "\n", "\r"};
    for (int length = 0; length < 200; ++length) {
        std::string line(static_cast<std::size_t>(length), static_cast<char>('a' + length % 26));
        if (length % 7 == 0) line += "--";
        if (length % 5 == 0) line += '-';  // a single one marks nothing
        expected.push_back(line);
        bytes += line + breaks[length % 3];
    }
    TextLines lines = TextLines::FromBytes(bytes, {{{'-', '-'}, {}}});
    ASSERT_EQ(lines.size(), expected.size());
    std::vector<std::uint32_t> marked;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << i;
        if (expected[i].find("--") != std::string::npos) marked.push_back(static_cast<std::uint32_t>(i));
        EXPECT_EQ(lines.LineAtOffset(lines.LineStart(i)), i);
    }
    EXPECT_EQ(lines.markedLines(0), marked);
}

TEST(TextFile, ReadFileMatchesBytesAndChecksIndices) {
    testing::TempDir dir;
    std::string bytes;
    // A CR at the end of one 4 MiB read and its LF at the start of the next.
    bytes.append((std::size_t{4} << 20) - 1, 'x');
    bytes += "\r\nnext\r\n";
    testing::WriteBytes(dir / "big.log", bytes);
    TextLines lines = TextLines::ReadFile(dir / "big.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "next");
    EXPECT_EQ(lines.at(1), "next");
    try {
        (void)lines.at(2);
        FAIL();
    } catch (const ListIndexError& error) {
        EXPECT_STREQ(error.what(),
                     "Der Index der Liste \xFC"
                     "berschreitet das Maximum (2)");
    }
    EXPECT_THROW((void)lines.at(-1), ListIndexError);
}

TEST(TextFile, UnreadableFilesRaiseTheOpenError) {
    testing::TempDir dir;
    for (const auto& path : {dir / "missing.log", dir.path()}) {
        try {
            (void)TextLines::ReadFile(path);
            FAIL() << path;
        } catch (const FileOpenError& error) {
            EXPECT_EQ(std::string(error.what()), "Datei " + path.string() +
                                                     " kann nicht ge\xF6"
                                                     "ffnet werden");
        }
        EXPECT_THROW((void)SmallTextFile::Read(path), FileOpenError) << path;
    }
}

}  // namespace
}  // namespace aerotally

namespace aerotally {
namespace {

// The rules stated as plainly as possible, to check the parallel cutter against.
struct Reference {
    std::vector<std::string_view> lines;
    std::vector<std::uint32_t> marked;
    std::vector<std::uint32_t> chat;
};

Reference CutPlainly(std::string_view bytes) {
    Reference ref;
    if (auto nul = bytes.find('\0'); nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        ref.lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) ref.lines.push_back(bytes.substr(start));
    for (std::size_t i = 0; i < ref.lines.size(); ++i) {
        if (ref.lines[i].find("--") != std::string_view::npos) ref.marked.push_back(static_cast<std::uint32_t>(i));
        if (ref.lines[i].find("Ch") != std::string_view::npos) ref.chat.push_back(static_cast<std::uint32_t>(i));
    }
    return ref;
}

TEST(TextFile, LargeTextsCutByManyThreadsMatchThePlainRules) {
    // Over 16 MiB a stretch, so several threads share the work; the stretch bounds
    // fall inside lines, between CR and LF, and inside runs of dashes.
    const AtLeastWorkersForTests seams(2);
    std::string bytes;
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    const char* pieces[] = {"\r\n", "\n", "\r", "-",       "--", "abc", "[8:03:07 PM] Hit Bombs: \t\t0",
                            "\n\r", "C",  "h",  "Chat: hi"};
    while (bytes.size() < (std::size_t{70} << 20)) bytes += pieces[(next() >> 16) % 11];
    for (const auto& text : {bytes, bytes.substr(0, 50u << 20) + std::string(1, '\0') + "after the end\n"}) {
        TextLines lines = TextLines::FromBytes(text, {{{'-', '-'}, {'C', 'h'}}});
        Reference ref = CutPlainly(text);
        ASSERT_EQ(lines.size(), ref.lines.size());
        for (std::size_t i = 0; i < ref.lines.size(); ++i) {
            ASSERT_EQ(lines[i], ref.lines[i]) << i;
        }
        EXPECT_EQ(lines.markedLines(0), ref.marked);
        EXPECT_EQ(lines.markedLines(1), ref.chat);
    }
}

// count lines of length bytes, for each pair in turn, ending in the breaks in turn.
std::string LinesOf(std::initializer_list<std::pair<std::size_t, std::size_t>> countsAndLengths,
                    std::vector<std::string_view> breaks = {"\n", "\r\n", "\r"}) {
    std::string text;
    std::size_t line = 0;
    for (auto [count, length] : countsAndLengths) {
        for (std::size_t i = 0; i < count; ++i, ++line) {
            text.append(length, static_cast<char>('a' + line % 26));
            text += breaks[line % breaks.size()];
        }
    }
    return text;
}

TEST(TextFile, LinesOfAnyLengthAreFoundByNumberAndOffset) {
    // Groups of 256 lines that span a few bytes, just under and just over what 16
    // bits reach, a megabyte; in texts whose lines average more and less than 16
    // bytes, which keep their starts differently.
    const std::string texts[] = {
        LinesOf({{100, 30}, {1, 70'000}, {70, 0}, {1, 1 << 20}, {200, 0}, {100, 40}}) + "last",
        LinesOf({{50'000, 0}, {1, 70'000}, {50'000, 0}, {1, 1 << 20}, {10, 0}}), std::string(1000, '\n'),
        LinesOf({{255, 255}, {1, 254}, {255, 255}, {1, 255}, {256, 5}}, {"\n"}),  // spans 65535 and 65536 bytes
    };
    for (const auto& text : texts) {
        TextLines lines = TextLines::FromBytes(text);
        Reference ref = CutPlainly(text);
        ASSERT_EQ(lines.size(), ref.lines.size());
        for (std::size_t i = 0; i < ref.lines.size(); ++i) {
            const auto start = static_cast<std::uint64_t>(ref.lines[i].data() - text.data());
            ASSERT_EQ(lines[i], ref.lines[i]) << i;
            ASSERT_EQ(lines.LineStart(i), start) << i;
            // The line's break belongs to it.
            if (start + ref.lines[i].size() < text.size()) {
                ASSERT_EQ(lines.LineAtOffset(start + ref.lines[i].size()), i);
            }
        }
    }
}

}  // namespace
}  // namespace aerotally
