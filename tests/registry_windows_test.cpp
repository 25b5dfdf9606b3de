// The game's key in the real Windows registry, written with reg.exe as the game's
// installer (32-bit view) or a 64-bit tool (64-bit view) leaves it.

#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "platform/registry.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::TempDir;
using testing::WriteBytes;

constexpr const char* kGameKey = "HKLM\\Software\\Ubi Soft\\IL-2 Sturmovik";

class RealRegistryTest : public ::testing::Test {
protected:
    RealRegistryTest() { RemoveKeys(); }
    ~RealRegistryTest() override { RemoveKeys(); }

    // The key in one view ("32" or "64"), with "directory" = value (UTF-8) when
    // there is one.
    void AddKey(const std::string& view, const std::optional<std::string>& value) {
        std::vector<std::string> arguments{"add", kGameKey, "/f", "/reg:" + view};
        if (value) arguments.insert(arguments.end(), {"/v", "directory", "/t", "REG_SZ", "/d", *value});
        ASSERT_EQ(RunCommand("reg.exe", arguments, dir_).exitCode, 0);
    }
    void RemoveKeys() {
        for (const std::string view : {"32", "64"}) {
            (void)RunCommand("reg.exe", {"delete", kGameKey, "/f", "/reg:" + view}, dir_);
        }
    }

    TempDir dir_;
};

TEST_F(RealRegistryTest, ThirtyTwoBitViewFirstThenSixtyFourBitView) {
    EXPECT_EQ(ReadGameInstallDirectory(), std::nullopt);
    AddKey("64", "D:\\IL2 64\\");
    EXPECT_EQ(ReadGameInstallDirectory(), "D:\\IL2 64\\");
    AddKey("32", "C:\\Spiele\\IL-2 B\xC3\xA4r\\");
    EXPECT_EQ(ReadGameInstallDirectory(), "C:\\Spiele\\IL-2 B\xE4r\\");  // Windows-1252, the backslash kept
}

TEST_F(RealRegistryTest, KeyWithoutDirectoryIsEmptyText) {
    AddKey("32", std::nullopt);
    EXPECT_EQ(ReadGameInstallDirectory(), "");
}

TEST_F(RealRegistryTest, CliSetupFindsTheGameThroughTheRegistry) {
    const fs::path program = dir_ / "program";
    const fs::path game = dir_ / "IL-2 B\xC3\xA4r";
    fs::create_directories(program);
    fs::create_directories(game);
    AddKey("32", PathToUtf8(game) + "\\");
    const auto result = RunCommand(AEROTALLY_CLI, {"setup", "--program-dir", PathToUtf8(program)}, dir_);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadGameDirectory(program), PathToCp1252(game) + "\\");
    EXPECT_TRUE(fs::exists(game / "conf.ini"));
    EXPECT_TRUE(fs::exists(game / "doaerotally"));
}

}  // namespace
}  // namespace aerotally
