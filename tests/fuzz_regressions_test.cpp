// Faults the fuzzers (fuzz/) led to, each kept as the smallest input that shows it.

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The platform's INI calls take C strings: a name or value ends at its first NUL.
// Written whole, the NUL would end the file's text and the next rewrite would drop
// every line after it.
TEST(FuzzRegressionsTest, IniValueEndsAtItsFirstNul) {
    TempDir dir;
    const IniFile ini(dir / "a.ini");
    WriteBytes(ini.path(), "[S]\r\nK=1\r\n[T]\r\nA=2\r\n");

    ini.WriteString("S", "K", std::string("x\0y", 3));
    ini.WriteString(std::string("S\0ignored", 9), std::string("L\0ignored", 9), "3");

    EXPECT_EQ(ReadBytes(ini.path()), "[S]\r\nK=x\r\nL=3\r\n[T]\r\nA=2\r\n");
    EXPECT_EQ(ini.ReadString(std::string("T\0x", 3), std::string("A\0y", 3), ""), "2");
}

}  // namespace
}  // namespace aerotally

namespace aerotally {
namespace {

TEST(ErrorMessages, AHugeValueTextIsCutInTheMessage) {
    const std::string line(100000, '7');
    const std::string shown = IntegerConversionError(line + "x").what();
    EXPECT_EQ(shown, "'" + std::string(256, '7') + "...' ist kein g\xFCltiger Integerwert");
    EXPECT_STREQ(DateTimeConversionError("24:00").what(), "'24:00' ist keine g\xFCltige Datums- und Uhrzeitangabe");
}

}  // namespace
}  // namespace aerotally
