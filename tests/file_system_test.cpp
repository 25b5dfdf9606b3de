/*
 * Checks renaming and whole-file writing against real files in a temporary directory. Each test
 * sets up its own files, calls the function and then reads the bytes back, so a refused operation
 * must also prove that it left the old content alone. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace aerotally {
namespace {

TEST(FileSystem, RenameNeverReplacesAnExistingFile) {
    testing::TempDir dir;
    testing::WriteBytes(dir / "a", "old a");
    testing::WriteBytes(dir / "b", "old b");
    // False is the whole report of a refusal: neither a taken target nor a missing source may
    // throw here.
    EXPECT_FALSE(RenameFile(dir / "a", dir / "b"));
    EXPECT_EQ(testing::ReadBytes(dir / "b"), "old b");
    EXPECT_TRUE(RenameFile(dir / "a", dir / "c"));
    EXPECT_FALSE(FileExists(dir / "a"));
    EXPECT_EQ(testing::ReadBytes(dir / "c"), "old a");
    EXPECT_FALSE(RenameFile(dir / "missing", dir / "d"));
    EXPECT_FALSE(FileExists(dir.path()));  // a directory is no file
}

TEST(FileSystem, AtomicWritesReplaceWholeOrNotAtAll) {
    testing::TempDir dir;
    testing::WriteBytes(dir / "conf.ini", "old");
    WriteFileAtomically(dir / "conf.ini", "new\r\n");
    EXPECT_EQ(testing::ReadBytes(dir / "conf.ini"), "new\r\n");

    std::filesystem::create_directory(dir / "taken");
    // Two targets that cannot be written: one has a regular file as its parent, the other is an
    // existing directory.
    for (const auto& target : {dir / "conf.ini" / "below-a-file", dir / "taken"}) {
        try {
            WriteFileAtomically(target, "lost?");
            FAIL() << target;
        } catch (const FileCreateError& error) {
            EXPECT_EQ(std::string(error.what()), "Datei " + target.string() + " kann nicht erstellt werden");
        }
    }
    EXPECT_EQ(testing::ReadBytes(dir / "conf.ini"), "new\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(FileSystem, AtomicWritesGoThroughLinks) {
    testing::TempDir dir;
    testing::WriteBytes(dir / "real.ini", "old");
    std::error_code error;
    // With the error_code overload a refused link skips the test instead of throwing.
    std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini", error);
    if (error) GTEST_SKIP() << "no symbolic links here (Windows without the right to make them): " << error.message();
    WriteFileAtomically(dir / "link.ini", "new");
    // Renaming a new file over the link itself would turn link.ini into a plain file and leave
    // "old" in real.ini.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(testing::ReadBytes(dir / "real.ini"), "new");
}

}  // namespace
}  // namespace aerotally
