#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/text_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

std::vector<std::string> Cut(std::string_view bytes) {
    TextLines lines = TextLines::FromBytes(bytes);
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.size(); ++i) result.emplace_back(lines[i]);
    return result;
}

TEST(TextFile, LineCutting) {
    using V = std::vector<std::string>;
    const std::pair<std::string, V> cases[] = {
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
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(Cut(bytes), expected);
}

TEST(TextFile, LongTextAcrossBlocksAndChunks) {
    // Lines of every length around the 64-byte scan blocks, with every break kind.
    std::string bytes;
    std::vector<std::string> expected;
    const char* breaks[] = {"\r\n", "\n", "\r"};
    for (int length = 0; length < 200; ++length) {
        std::string line(static_cast<std::size_t>(length), static_cast<char>('a' + length % 26));
        if (length % 7 == 0) line += '-';
        expected.push_back(line);
        bytes += line + breaks[length % 3];
    }
    TextLines lines = TextLines::FromBytes(bytes, '-');
    ASSERT_EQ(lines.size(), expected.size());
    std::vector<std::uint32_t> marked;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << i;
        if (expected[i].find('-') != std::string::npos) marked.push_back(static_cast<std::uint32_t>(i));
        EXPECT_EQ(lines.LineAtOffset(lines.LineStart(i)), i);
    }
    EXPECT_EQ(lines.markedLines(), marked);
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
        EXPECT_STREQ(error.what(), "Der Index der Liste \xFC" "berschreitet das Maximum (2)");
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
            EXPECT_EQ(std::string(error.what()), "Datei " + path.string() + " kann nicht ge\xF6" "ffnet werden");
        }
    }
}

}  // namespace
}  // namespace aerotally
