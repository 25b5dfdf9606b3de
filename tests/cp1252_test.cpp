/*
 * Checks the conversion between code page 1252 and UTF-8 in both directions, for strings and for
 * file paths. From the code page every byte has a UTF-8 form that leads back to it, including the
 * bytes the page leaves undefined. The other direction can lose information: what has no place in
 * the page, or is not valid UTF-8, turns into question marks.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cp1252.h"

namespace aerotally {
namespace {

struct TableEntry {
    char byte;
    const char* utf8;
};

// The bytes 0x80 to 0x9F, the part of the code page that differs from Latin-1.
constexpr TableEntry kHighTable[] = {
    {'\x80', "\xE2\x82\xAC"}, {'\x81', "\xC2\x81"},     {'\x82', "\xE2\x80\x9A"}, {'\x83', "\xC6\x92"},
    {'\x84', "\xE2\x80\x9E"}, {'\x85', "\xE2\x80\xA6"}, {'\x86', "\xE2\x80\xA0"}, {'\x87', "\xE2\x80\xA1"},
    {'\x88', "\xCB\x86"},     {'\x89', "\xE2\x80\xB0"}, {'\x8A', "\xC5\xA0"},     {'\x8B', "\xE2\x80\xB9"},
    {'\x8C', "\xC5\x92"},     {'\x8D', "\xC2\x8D"},     {'\x8E', "\xC5\xBD"},     {'\x8F', "\xC2\x8F"},
    {'\x90', "\xC2\x90"},     {'\x91', "\xE2\x80\x98"}, {'\x92', "\xE2\x80\x99"}, {'\x93', "\xE2\x80\x9C"},
    {'\x94', "\xE2\x80\x9D"}, {'\x95', "\xE2\x80\xA2"}, {'\x96', "\xE2\x80\x93"}, {'\x97', "\xE2\x80\x94"},
    {'\x98', "\xCB\x9C"},     {'\x99', "\xE2\x84\xA2"}, {'\x9A', "\xC5\xA1"},     {'\x9B', "\xE2\x80\xBA"},
    {'\x9C', "\xC5\x93"},     {'\x9D', "\xC2\x9D"},     {'\x9E', "\xC5\xBE"},     {'\x9F', "\xC5\xB8"},
};

TEST(Cp1252, HighBytesMapBothWays) {
    for (const auto& entry : kHighTable) {
        // The cast through unsigned char makes a failure show 128 to 159 even where char is
        // signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(entry.byte)));
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, entry.byte)), entry.utf8);
        EXPECT_EQ(Utf8ToCp1252(entry.utf8), std::string(1, entry.byte));
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string utf8 = Cp1252ToUtf8(all);
    // Bytes below 0x80 are the same single byte in UTF-8, so the first half of the result must be
    // unchanged.
    EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128));
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Cp1252, LatinOneRangeIsTwoByteUtf8) {
    // 0xFC, for example, becomes C3 BC: its upper two bits go into the lead byte and its lower six
    // into the continuation byte.
    EXPECT_EQ(Cp1252ToUtf8("Gr\xFC\xDF \xA0\xC4\xFF"), "Gr\xC3\xBC\xC3\x9F \xC2\xA0\xC3\x84\xC3\xBF");
}

struct Fallback {
    const char* name;
    const char* utf8;
    const char* cp1252;
};

// The number of question marks is part of the contract. A complete character outside the page
// gives one, and so does a sequence that starts validly but is cut short. In a form that is never
// valid, such as the surrogate ED A0 80, each byte gives its own.
constexpr Fallback kFallbacks[] = {
    {"C1 control the code page redefines", "\xC2\x80", "?"},
    {"two-byte letter outside the page", "a\xC4\x80z", "a?z"},
    {"three-byte character", "\xE4\xB8\xAD!", "?!"},
    {"four-byte character", "\xF0\x9F\x98\x80", "?"},
    {"lone continuation byte", "a\x80z", "a?z"},
    {"lead byte at the end", "ok\xC3", "ok?"},
    {"cut sequence keeps the byte that broke it", "\xE2\x82x", "?x"},
    {"lead byte before a lead byte", "\xC3\xC3\xA4", "?\xE4"},
    {"overlong slash", "\xC0\xAF", "??"},
    {"overlong three-byte form", "\xE0\x80\xAF", "???"},
    {"surrogate", "\xED\xA0\x80", "???"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
    {"invalid lead bytes", "\xF5\xFF", "??"},
};

TEST(Cp1252, UnmappableAndMalformedInputBecomesQuestionMarks) {
    for (const auto& c : kFallbacks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Cp1252, EmbeddedNulIsKept) {
    using namespace std::string_literals;
    // The s suffix keeps the full length; a plain literal would end at the NUL.
    EXPECT_EQ(Cp1252ToUtf8("a\0\x80"s), "a\0\xE2\x82\xAC"s);
    EXPECT_EQ(Utf8ToCp1252("a\0\xE2\x82\xAC"s), "a\0\x80"s);
}

TEST(Cp1252, PathsAreUtf8OnTheFileSystemSide) {
    std::filesystem::path path(u8"/tmp/M\u00FCller \u20AC/log.txt");
    EXPECT_EQ(PathToCp1252(path), "/tmp/M\xFCller \x80/log.txt");
    EXPECT_EQ(PathFromCp1252("/tmp/M\xFCller \x80/log.txt"), path);
    // A character outside the page is lost here, so such a path cannot be rebuilt from its code
    // page text.
    EXPECT_EQ(PathToCp1252(std::filesystem::path(u8"\u4E2D.log")), "?.log");
}

}  // namespace
}  // namespace aerotally
