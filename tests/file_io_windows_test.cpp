// What the Windows file system does differently: a log stays readable while the
// game holds it open for writing, and the read-only attribute refuses writes.

#include <gtest/gtest.h>

#include <windows.h>

#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::BeginLine;
using testing::JoinLines;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A file opened for writing as the game opens its log: others may read, not write.
class HeldForWriting {
public:
    // A writer already holds the file, so another open succeeds only if that reader in turn shares
    // writing. CREATE_ALWAYS starts the file empty.
    explicit HeldForWriting(const fs::path& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldForWriting() {
        // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null, so a null check would
        // not do here.
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    // A copy would close the same handle a second time.
    HeldForWriting(const HeldForWriting&) = delete;
    HeldForWriting& operator=(const HeldForWriting&) = delete;

    [[nodiscard]] bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
    // The ASSERT macros need a void function and leave only this one; the calling test runs on
    // after a failure. Successive calls append, because the handle keeps its file position.
    void Write(const std::string& bytes) const {
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        ASSERT_EQ(written, bytes.size());
    }

private:
    HANDLE handle_;
};

TEST(WindowsFilesTest, LogHeldOpenByItsWriterIsReadAsItStands) {
    TempDir dir;
    const fs::path path = dir / "logfile.log";
    // Declared after dir, so the handle is closed before dir is destroyed.
    HeldForWriting game(path);
    ASSERT_TRUE(game.open());
    game.Write(JoinLines({BeginLine("Sep 25, 2003 8:01:07 PM"), "Chat: one"}));
    ConsoleLog log;
    log.LoadLogFile(path, Sprache(), Interaction{});
    EXPECT_EQ(log.info().SessionCount, 1);
    game.Write(JoinLines({BeginLine("Sep 25, 2003 9:01:07 PM")}));
    log.LoadLogFile(path, Sprache(), Interaction{});
    // The second load reads both BEGIN lines from the top and must start its count afresh: adding
    // to the first load's 1 would give 3.
    EXPECT_EQ(log.info().SessionCount, 2);
}

TEST(WindowsFilesTest, FileOpenedWithoutSharingRaisesTheOpenError) {
    TempDir dir;
    const fs::path path = dir / "locked.log";
    // Share mode 0 refuses every further open while the handle lives, so it is closed only after
    // the load has thrown.
    HANDLE exclusive =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    ConsoleLog log;
    EXPECT_THROW(log.LoadLogFile(path, Sprache(), Interaction{}), FileOpenError);
    CloseHandle(exclusive);
}

TEST(WindowsFilesTest, ReadOnlyAttributeRefusesEveryWrite) {
    TempDir dir;
    const fs::path ini = dir / "aerotally.ini";
    WriteBytes(ini, "[USER]\r\nLOG=0\r\n");
    ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(WriteFileAtomically(ini, "new"), FileCreateError);
    EXPECT_THROW(IniFile(ini).WriteInteger("USER", "LOG", 1), FileCreateError);
    EXPECT_EQ(ReadBytes(ini), "[USER]\r\nLOG=0\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);  // no temporary file left
    // Windows does not delete a read-only file, so the attribute goes before dir is destroyed.
    SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFilesTest, ExecutableDirectoryHoldsTheRunningProgram) {
    EXPECT_TRUE(FileExists(ExecutableDirectory() / "core_tests.exe")) << ExecutableDirectory();
}

}  // namespace
}  // namespace aerotally
