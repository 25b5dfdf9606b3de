/*
 * Follows a session export from its closing line to the finished file. MakeSessionEndLine works
 * out the full date and time of the last line, LoadExportTarget reads what the target already
 * holds, and SaveExportFile writes the combined text. Load and save are tied together by
 * targetCutAtNul: load sets it when a NUL byte ended the text early, and save then refuses to give
 * up the backup. During a save the old target moves to its .bak name, the callback runs, and only
 * then is the new content written.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>

#include "export/export_file.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

const char* kEnd = "-------------- END log session -------------";

// The last line usually carries only a clock time, so the date comes from the session's start: a
// time later than the start is the same day, any other the next. From 23:50:00, 23:55:00 stays on
// 05.12. and 00:10:00 moves to 06.12.
TEST(ExportFile, SessionEndLine) {
    struct Case {
        const char* startDate;
        const char* startTime;
        std::string lastLine;
        std::string endLine;
    };
    // 2004 is a leap year, which is why 28.02.2004 is followed by 29.02.
    const Case cases[] = {
        // Past midnight: the next day.
        {"05.12.2003", "23:50:00", "[12:10:00 AM] Chat: Pilot1: bye", "[06.12.2003 00:10:00] "},
        {"05.12.2003", "23:50:00", "[11:55:00 PM] Chat: Pilot1: bye", "[05.12.2003 23:55:00] "},
        // The very time of the start counts as the next day.
        {"05.12.2003", "23:50:00", "[11:50:00 PM] x", "[06.12.2003 23:50:00] "},
        // A real calendar day, across month and year.
        {"31.12.2003", "23:50:00", "[12:10:00 AM] x", "[01.01.2004 00:10:00] "},
        {"28.02.2004", "23:50:00", "[12:10:00 AM] x", "[29.02.2004 00:10:00] "},
        {"30.09.2003", "23:50:00", "[12:10:00 AM] x", "[01.10.2003 00:10:00] "},
        // A start date that is no date: only its day number is raised.
        {"7.13.2003", "23:50:00", "[12:10:00 AM] x", "[08.13.2003 00:10:00] "},
        // A clock without AM or PM is taken as it stands.
        {"05.12.2003", "20:00:00", "[20:30:00] x", "[05.12.2003 20:30:00] "},
        // The game's END (or BEGIN) line keeps its date and time, in numeric form.
        {"05.12.2003", "23:50:00", "[Dec 6, 2003 12:10:00 AM] " + std::string(kEnd), "[06.12.2003 00:10:00] "},
        {"05.12.2003", "23:50:00", "[06.12.2003 00:10:00] " + std::string(kEnd), "[06.12.2003 00:10:00] "},
        {"05.12.2003", "23:50:00", testing::BeginLine("Dec 7, 2003 8:01:07 PM"), "[07.12.2003 20:01:07] "},
    };
    for (const auto& c : cases) {
        FileStruktur session;
        session.StartDate = c.startDate;
        session.StartTime = c.startTime;
        EXPECT_EQ(MakeSessionEndLine(session, c.lastLine), c.endLine + kEnd) << c.lastLine;
    }
}

TEST(ExportFile, SessionEndLineNeedsTimesOfDay) {
    const std::pair<FileStruktur, std::string> cases[] = {
        {{"05.12.2003", "23:50:00"}, "no stamp"},  // the time text is empty
        {{"05.12.2003", "23:50:00"}, "[25:10:00] x"},
        {{"", ""}, "[12:10:00 AM] x"},  // a BEGIN line without stamp gives no start time
    };
    // Entry i is the text that the error of case i must name. In the third case the time of the
    // last line is fine, and it is the empty start time that fails.
    const char* failing[] = {"''", "'25:10:00'", "''"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        try {
            (void)MakeSessionEndLine(cases[i].first, cases[i].second);
            ADD_FAILURE() << cases[i].second;
        } catch (const DateTimeConversionError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string(failing[i]) + " ist keine g\xFCltige Datums- und Uhrzeitangabe");
        }
    }
}

TEST(ExportFile, TargetLinesAreRewrittenWithCrLf) {
    testing::TempDir dir;
    const auto target = dir / "t.log";
    // A missing target is no error; it counts as empty, so a first export needs no special case.
    EXPECT_EQ(LoadExportTarget(target).text, "");

    // Holds LF, CRLF, a lone CR and a last line without a break; each line must come out ended by
    // CRLF.
    WriteBytes(target, "a\nb\r\nc\rd");
    ExportFile file = LoadExportTarget(target);
    EXPECT_EQ(file.text, "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_FALSE(file.targetCutAtNul);

    // The length is given because the literal contains a NUL. Everything from that byte on is
    // dropped, and the b before it still gets its line break.
    WriteBytes(target, std::string("a\r\nb\0c\r\n", 8));
    file = LoadExportTarget(target);
    EXPECT_EQ(file.text, "a\r\nb\r\n");
    EXPECT_TRUE(file.targetCutAtNul);

    // A directory of that name is no target to read.
    fs::create_directory(dir / "d.log");
    EXPECT_EQ(LoadExportTarget(dir / "d.log").text, "");
}

TEST(ExportFile, UnreadableTargetRaisesFileOpenError) {
    testing::TempDir dir;
    const auto target = dir / "t.log";
    // The file must exist, since a missing one would give an empty text instead of the error.
    WriteBytes(target, "old\r\n");
#ifdef _WIN32
    GTEST_SKIP() << "needs POSIX permissions and a child under another user";
#else
    ::chmod(target.c_str(), 0);
    // Root reads every file: the child process gives up root first.
    EXPECT_EQ(testing::ErrorInChild([&] { (void)LoadExportTarget(target); },
                                    {.unprivileged = true, .maxFileSize = std::nullopt}),
              "Datei " + target.string() +
                  " kann nicht ge\xF6"
                  "ffnet werden");
#endif
}

class SaveExportFileTest : public ::testing::Test {
protected:
    // The false stands for a target that was read completely, so these saves are free to remove
    // the backup.
    [[nodiscard]] static ExportFile Content(std::string text) { return {std::move(text), false}; }

    testing::TempDir dir_;
    const fs::path target_ = dir_ / "t.log";
    const fs::path backup_ = dir_ / "t.log.bak";
};

TEST_F(SaveExportFileTest, OldTargetIsBackedUpUntilTheWriteSucceeded) {
    WriteBytes(target_, "old\r\n");
    WriteBytes(backup_, "older\r\n");
    bool called = false;
    // The callback sees the moment between the move and the write: the target name is free, and
    // the backup, which has replaced the older one, is the only copy of the old content.
    SaveExportFile(Content("old\r\nnew\r\n"), target_, BackupFile::Remove, [&] {
        called = true;
        EXPECT_FALSE(fs::exists(target_));
        EXPECT_EQ(ReadBytes(backup_), "old\r\n");
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(ReadBytes(target_), "old\r\nnew\r\n");
    EXPECT_FALSE(fs::exists(backup_));
}

TEST_F(SaveExportFileTest, BackupFileNamedFileGoesEvenWithoutTarget) {
    WriteBytes(backup_, "stray\r\n");
    // Remove applies to whatever file has the backup's name, even if this save did not put it
    // there. An empty text still creates the target.
    SaveExportFile(Content(""), target_, BackupFile::Remove);
    EXPECT_EQ(ReadBytes(target_), "");
    EXPECT_FALSE(fs::exists(backup_));
}

TEST_F(SaveExportFileTest, KeptBackupHoldsTheOldTarget) {
    WriteBytes(target_, "old\n");
    SaveExportFile(Content("old\r\nnew\r\n"), target_, BackupFile::Keep);
    EXPECT_EQ(ReadBytes(target_), "old\r\nnew\r\n");
    // The backup is the old file byte for byte, so its bare LF is not turned into CRLF.
    EXPECT_EQ(ReadBytes(backup_), "old\n");
}

TEST_F(SaveExportFileTest, TargetCutAtNulKeepsItsBackup) {
    const std::string old("a\r\nb\0lost\r\n", 11);
    WriteBytes(target_, old);
    ExportFile file = LoadExportTarget(target_);
    file.text += "new\r\n";
    // Remove is asked for but not followed: the text after the NUL was never loaded, so it now
    // exists only in the backup.
    SaveExportFile(file, target_, BackupFile::Remove);
    EXPECT_EQ(ReadBytes(target_), "a\r\nb\r\nnew\r\n");
    EXPECT_EQ(ReadBytes(backup_), old);
}

TEST_F(SaveExportFileTest, TargetCutAtNulIsNotReplacedWithoutItsBackup) {
    const std::string old("a\0lost", 6);
    WriteBytes(target_, old);
    fs::create_directory(backup_);  // neither deleted nor renamed over
    // With no way to make the backup, writing would destroy the part after the NUL, so the save
    // fails and leaves the target alone.
    EXPECT_THROW(SaveExportFile(LoadExportTarget(target_), target_, BackupFile::Remove), FileCreateError);
    EXPECT_EQ(ReadBytes(target_), old);
}

TEST_F(SaveExportFileTest, OccupiedBackupNameReplacesTargetInPlace) {
    WriteBytes(target_, "old\r\n");
    fs::create_directory(backup_);
    // The same blocked backup name doesn't stop this save, because the content is not marked as
    // cut and nothing unread would be lost.
    SaveExportFile(Content("old\r\nnew\r\n"), target_, BackupFile::Remove);
    EXPECT_EQ(ReadBytes(target_), "old\r\nnew\r\n");
    EXPECT_TRUE(fs::is_directory(backup_));
}

TEST_F(SaveExportFileTest, FailedWritesKeepTheOldContent) {
    const std::string message = " kann nicht erstellt werden";
    auto expectCreateError = [&](const fs::path& target, const std::function<void()>& beforeWrite) {
        try {
            SaveExportFile(Content("new\r\n"), target, BackupFile::Remove, beforeWrite);
            ADD_FAILURE() << target;
        } catch (const FileCreateError& error) {
            EXPECT_EQ(std::string(error.what()), "Datei " + target.string() + message);
        }
    };
    // The target's directory is a regular file.
    WriteBytes(dir_ / "afile", "kept");
    expectCreateError(dir_ / "afile" / "x.log", {});
    EXPECT_EQ(ReadBytes(dir_ / "afile"), "kept");

    // The target is a directory.
    fs::create_directories(dir_ / "d.log" / "inside");
    expectCreateError(dir_ / "d.log", {});
    EXPECT_TRUE(fs::is_directory(dir_ / "d.log" / "inside"));

    // The write fails after the old target went to its backup file.
    WriteBytes(target_, "old\r\n");
    // The callback puts a directory at the target's name after the old file has moved away, so the
    // write itself is what fails.
    expectCreateError(target_, [&] { fs::create_directories(target_ / "blocker"); });
    EXPECT_EQ(ReadBytes(backup_), "old\r\n");
    // The four entries are afile, d.log, the directory t.log made by the callback, and t.log.bak.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 4);  // no temporary left
}

}  // namespace
}  // namespace aerotally
