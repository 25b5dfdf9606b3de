// Faults made to happen for real: files the program may not read or write, a
// directory in a file's place, a log that shrinks while it is read, a full disk,
// backups that cannot be deleted. Each checks the message the user gets and that
// no file the program touched is left truncated or missing.

#include <gtest/gtest.h>

#ifdef _WIN32

// Every fault here is made with POSIX means: permissions and a child process under
// another user, a file size limit standing in for a full disk, a tmpfs, a FIFO.
// The Windows faults (a read-only attribute, a log held open by its writer) have
// their own tests.
TEST(FailureInjectionTest, NeedsPosix) { GTEST_SKIP() << "the faults are made with POSIX means"; }

#else

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "export/export_operations.h"
#include "game/command_files.h"
#include "game/console_config.h"
#include "game/settings_window_rules.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/errors.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::ChildLimits;
using testing::ErrorInChild;
using testing::GiveToUnprivileged;
using testing::JoinLines;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr ChildLimits kUnprivileged{.unprivileged = true, .maxFileSize = std::nullopt};
// Writes fail as on a full disk once a file would grow past a few bytes.
constexpr ChildLimits kDiskFull{.unprivileged = false, .maxFileSize = 16};

// Handing files to another user, or giving up its rights for one, takes root.
constexpr const char* kNeedsRoot = "only root can stand in for another user";

std::string OpenError(const fs::path& path) {
    return "Datei " + path.string() +
           " kann nicht ge\xF6"
           "ffnet werden";
}
std::string CreateError(const fs::path& path) { return "Datei " + path.string() + " kann nicht erstellt werden"; }

// Every entry of a directory with the content of its files ("<dir>" for a
// directory), so that a comparison also catches a temporary file left behind.
std::map<std::string, std::string> Contents(const fs::path& directory) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(directory)) {
        contents[entry.path().filename().string()] = entry.is_directory() ? "<dir>" : ReadBytes(entry.path());
    }
    return contents;
}

// One session with a chat line and player A.
std::vector<std::string> SessionLines(int day) {
    const std::string date = "Sep " + std::to_string(day) + ", 2003 ";
    std::vector<std::string> lines{testing::BeginLine(date + "8:01:07 PM"), "[8:01:12 PM] Chat: Pilot1: Hallo"};
    testing::Append(lines, testing::StatBlockLines("8:03:07 PM", "A", {.score = 7}));
    lines.push_back(std::string("[8:03:07 PM] ") + testing::kSep);
    lines.push_back(testing::EndLine(date + "8:45:12 PM"));
    return lines;
}

// ---------------------------------------------------------------- the log

class LogFaultTest : public ::testing::Test {
protected:
    LogFaultTest() { WriteBytes(good_, JoinLines(SessionLines(25))); }

    TempDir dir_;
    const fs::path good_ = dir_ / "good.log";
};

TEST_F(LogFaultTest, LogThatCannotBeOpenedKeepsThePreviousLog) {
    fs::create_directories(dir_ / "folder.log" / "inside");
    WriteBytes(dir_ / "locked.log", JoinLines(SessionLines(26)));
    ::chmod((dir_ / "locked.log").c_str(), 0);
    for (const char* name : {"missing.log", "folder.log", "locked.log"}) {
        const fs::path bad = dir_ / name;
        const std::string error = ErrorInChild(
            [&] {
                ConsoleLog log;
                log.LoadLogFile(good_, Sprache(), Interaction{});
                int opened = 0;
                int closed = 0;
                bool tableRemoved = false;
                Interaction ui;
                ui.openProgress = [&] {
                    ++opened;
                    Progress progress;
                    progress.close = [&] { ++closed; };
                    return progress;
                };
                try {
                    log.LoadLogFile(bad, Sprache(), ui, [&] { tableRemoved = true; });
                } catch (const FileOpenError&) {
                    const bool kept = log.info().FileName == "good.log" &&
                                      log.lines().size() == SessionLines(25).size() && log.sessions().size() == 1 &&
                                      log.tree().has_value() && log.allPlayers() == std::vector<std::string>{"A"} &&
                                      !tableRemoved;
                    if (!kept) throw std::logic_error("the previous log was changed");
                    if (opened != 1 || closed != 1) throw std::logic_error("the progress window was left open");
                    throw;
                }
            },
            kUnprivileged);
        EXPECT_EQ(error, OpenError(bad)) << name;
    }
}

// The game writes the log while the program reads it; a log can also be cut
// short (rotated, emptied) meanwhile. Whatever the race gives, the lines are a
// prefix of the file and the log can be used.
TEST_F(LogFaultTest, LogTruncatedWhileLoadedGivesAPrefixOfIt) {
    const std::string session = JoinLines(SessionLines(25));
    std::string content;
    while (content.size() < (std::size_t{34} << 20)) content += session;  // read by two threads
    const fs::path big = dir_ / "big.log";
    WriteBytes(big, content);
    const int fd = ::open(big.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        const auto cut = static_cast<off_t>(content.size() / kRounds * round + std::size_t{1000} * round + 7);
        std::atomic<bool> loading{false};
        Interaction ui;
        ui.openProgress = [&] {
            Progress progress;
            progress.setMessage = [&](std::string_view) { loading = true; };
            return progress;
        };
        std::jthread truncator([&] {
            while (!loading) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
            EXPECT_EQ(::ftruncate(fd, cut), 0);
        });
        ConsoleLog log;
        log.LoadLogFile(big, Sprache(), ui);
        truncator.join();

        const std::string_view text = log.lines().text();
        EXPECT_TRUE(std::string_view(content).starts_with(text)) << round;
        EXPECT_GE(text.size(), static_cast<std::size_t>(cut)) << round;
        ASSERT_EQ(log.sessions().size(), static_cast<std::size_t>(log.info().SessionCount));
        if (!log.sessions().empty()) {
            EXPECT_LT(log.sessions().back().EndLine, static_cast<std::int64_t>(log.lines().size()));
            // The last session may end inside a STAT block: an error, no crash.
            try {
                ExportSession(log, Sprache(), Interaction{}, dir_ / "out.log", log.info().SessionCount - 1);
            } catch (const PlatformError&) {}
        }
        const std::string_view lost = std::string_view(content).substr(static_cast<std::size_t>(cut));
        ASSERT_EQ(::pwrite(fd, lost.data(), lost.size(), cut), static_cast<ssize_t>(lost.size()));
    }
    ::close(fd);
}

TEST_F(LogFaultTest, PipeThatEndsMidLineGivesWhatCameThrough) {
    const fs::path pipe = dir_ / "pipe.log";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string content = JoinLines(SessionLines(25)) + JoinLines(SessionLines(26));
    const std::string sent = content.substr(0, content.size() - 30);  // inside the last STAT block
    std::jthread writer([&] {
        // Waits for the reader without hanging when it never comes.
        int fd = -1;
        for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
            fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_GE(fd, 0);
        ::fcntl(fd, F_SETFL, 0);
        EXPECT_EQ(::write(fd, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
        ::close(fd);
    });
    ConsoleLog log;
    log.LoadLogFile(pipe, Sprache(), Interaction{});
    writer.join();
    EXPECT_EQ(log.lines().text(), sent);
    EXPECT_EQ(log.info().SessionCount, 2);
}

// ---------------------------------------------------------------- exports

class ExportFaultTest : public ::testing::Test {
protected:
    ExportFaultTest() {
        fs::create_directory(exports_);
        WriteBytes(target_, kOldTarget);
        WriteBytes(backup_, kOldBackup);
    }
    void Export() const { ExportWholeLog(log_, texts_, Interaction{}, target_); }
    [[nodiscard]] static std::map<std::string, std::string> OldExports() {
        return {{"t.log", kOldTarget}, {"t.log.bak", kOldBackup}};
    }

    static constexpr const char* kOldTarget = "[8:00:00 PM] old\r\n";
    static constexpr const char* kOldBackup = "[7:00:00 PM] older\r\n";
    TempDir dir_;
    ConsoleLog log_ = testing::LoadLogLines(dir_, SessionLines(25));
    Sprache texts_;
    fs::path exports_ = dir_ / "exports";
    fs::path target_ = exports_ / "t.log";
    fs::path backup_ = exports_ / "t.log.bak";
};

TEST_F(ExportFaultTest, UnreadableTargetIsLeftAsItWas) {
    ::chmod(target_.c_str(), 0);
    EXPECT_EQ(ErrorInChild([&] { Export(); }, kUnprivileged), OpenError(target_));
    EXPECT_EQ(Contents(exports_), OldExports());
}

TEST_F(ExportFaultTest, ReadOnlyDirectoryKeepsTargetAndBackup) {
    if (::geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
    // The old backup cannot be deleted either.
    EXPECT_EQ(ErrorInChild([&] { Export(); }, kUnprivileged), CreateError(target_));
    EXPECT_EQ(Contents(exports_), OldExports());
}

TEST_F(ExportFaultTest, FullDiskKeepsTheOldTarget) {
    const std::string cutAtNul("[8:00:00 PM] a\0b\r\n", 18);
    struct Case {
        const char* name;
        std::string target;
        bool backupIsDirectory;  // a non-empty directory: neither deleted nor renamed over
    };
    const Case cases[] = {
        {"target moved to its backup first", kOldTarget, false},
        {"backup name occupied, target replaced in place", kOldTarget, true},
        {"target cut at a NUL byte", cutAtNul, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(backup_);
        WriteBytes(target_, c.target);
        std::map<std::string, std::string> expected{{"t.log", c.target}};
        if (c.backupIsDirectory) {
            fs::create_directories(backup_ / "inside");
            expected["t.log.bak"] = "<dir>";
        }
        EXPECT_EQ(ErrorInChild([&] { Export(); }, kDiskFull), CreateError(target_)) << c.name;
        EXPECT_EQ(Contents(exports_), expected) << c.name;
    }
}

// A tmpfs mounted for the test: a disk that really runs full.
class SmallDisk {
public:
    SmallDisk(const fs::path& directory, std::string_view size)
        : directory_(directory),
          mounted_(::mount("tmpfs", directory.c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) == 0) {}
    ~SmallDisk() {
        if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    [[nodiscard]] bool mounted() const { return mounted_; }

private:
    fs::path directory_;
    bool mounted_;
};

TEST_F(ExportFaultTest, DiskThatRunsFullKeepsTheOldTarget) {
    const SmallDisk disk(exports_, "64k");
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    std::string old;
    while (old.size() < 40000) old += "[8:00:00 PM] Chat: Pilot1: a line of an earlier export\r\n";
    WriteBytes(target_, old);
    ASSERT_EQ(ReadBytes(target_), old);  // the old file fits, the old and the new one do not
    try {
        Export();
        ADD_FAILURE() << "the export fitted";
    } catch (const FileCreateError& error) {
        EXPECT_EQ(error.what(), CreateError(target_));
    }
    EXPECT_EQ(fs::file_size(target_), old.size());
    EXPECT_TRUE(ReadBytes(target_) == old);  // not EXPECT_EQ: the text is long
    EXPECT_EQ(Contents(exports_).size(), 1u);
}

// ---------------------------------------------------------------- settings and game files

class GameFilesFaultTest : public ::testing::Test {
protected:
    GameFilesFaultTest() {
        fs::create_directories(program_);
        fs::create_directories(game_);
        WriteGameDirectory(program_, gameText_);
        WriteLogSettings(program_, {.log = 1, .logTime = 0, .logFile = "server.log", .timeWidth = 5});
        WriteBytes(Game("conf.ini"), JoinLines({"[window]", "width=1024", "[CONSOLE]", "LOG=0"}));
        WriteBytes(Game("rcu"), JoinLines({"@set echo on", "@alias a alias"}));  // without the call line
        WriteBytes(Game("doaerotally"), JoinLines({"not valid"}));
    }
    [[nodiscard]] fs::path Game(std::string_view name) const { return game_ / name; }
    [[nodiscard]] fs::path Settings() const { return SettingsFilePath(program_); }

    // An operation of the program on its settings and the game's files.
    struct Operation {
        const char* name;
        std::function<void(const fs::path& programDirectory)> run;
    };
    static const std::vector<Operation>& Operations() {
        static const std::vector<Operation> operations{
            {"ConfigureConsole", [](const fs::path& p) { (void)ConfigureConsole(p); }},
            {"PrepareConsoleFiles", [](const fs::path& p) { (void)PrepareConsoleFiles(p); }},
            {"ConfirmSettings",
             [](const fs::path& p) {
                 (void)ConfirmSettings({.logChecked = true,
                                        .logTimeChecked = true,
                                        .fileName = "new.log",
                                        .minutes = "7",
                                        .eventLog = {true, "events.lst"},
                                        .FLanguageName = ""},
                                       p);
             }},
            {"WriteGameDirectory", [](const fs::path& p) { WriteGameDirectory(p, "elsewhere/"); }},
        };
        return operations;
    }
    [[nodiscard]] static const Operation& Named(std::string_view name) {
        for (const auto& operation : Operations()) {
            if (operation.name == name) return operation;
        }
        throw std::invalid_argument(std::string(name));
    }

    struct FaultCase {
        const char* operation;
        fs::path failing;  // the file the error names
        bool settingsWritten = false;  // the settings file took the new values before the failure
    };
    // Runs the operation in a child under limits and expects the error on failing,
    // the game directory as it was and the settings file as it was or holding the
    // operation's values.
    void ExpectFault(const FaultCase& c, const ChildLimits& limits) const {
        const std::string settings = ReadBytes(Settings());
        const auto game = Contents(game_);
        EXPECT_EQ(ErrorInChild([&] { Named(c.operation).run(program_); }, limits), CreateError(c.failing))
            << c.operation << " " << c.failing;
        EXPECT_EQ(Contents(game_), game) << c.operation << " " << c.failing;
        if (c.settingsWritten) {
            const LogSettings stored = ReadLogSettings(program_, "USER", {});
            EXPECT_EQ(stored.logFile, "new.log") << c.operation;
            EXPECT_EQ(stored.timeWidth, 7) << c.operation;
        } else {
            EXPECT_EQ(ReadBytes(Settings()), settings) << c.operation << " " << c.failing;
        }
    }

    TempDir dir_;
    fs::path program_ = dir_ / "program";
    fs::path game_ = dir_ / "game";
    std::string gameText_ = game_.string() + "/";
};

TEST_F(GameFilesFaultTest, ReadOnlyGameDirectoryKeepsEveryGameFile) {
    if (::geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
    GiveToUnprivileged(program_);
    GiveToUnprivileged(Settings());
    ExpectFault({"ConfigureConsole", Game("conf.ini")}, kUnprivileged);
    // "rcu" cannot be moved aside, so it stays; the invalid command file cannot be replaced.
    ExpectFault({"PrepareConsoleFiles", Game("doaerotally")}, kUnprivileged);
    ExpectFault({"ConfirmSettings", Game("conf.ini"), true}, kUnprivileged);
}

// Read-only files in directories the program may write in: the platform refuses
// to write such a file, so it must not be replaced behind the user's back.
TEST_F(GameFilesFaultTest, ReadOnlyFilesAreNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
    GiveToUnprivileged(program_);
    GiveToUnprivileged(game_);
    for (const auto& entry : fs::directory_iterator(game_)) GiveToUnprivileged(entry.path());
    const fs::path conf = Game("conf.ini");
    const FaultCase cases[] = {
        {"ConfigureConsole", Settings()}, {"ConfirmSettings", Settings()},    {"ConfigureConsole", conf},
        {"ConfirmSettings", conf, true},  {"WriteGameDirectory", Settings()},
    };
    for (const auto& c : cases) {
        GiveToUnprivileged(Settings());
        GiveToUnprivileged(conf);
        // Left to root, the file is read-only for the program.
        ASSERT_EQ(::chown(c.failing.c_str(), 0, 0), 0);
        ExpectFault(c, kUnprivileged);
    }
}

TEST_F(GameFilesFaultTest, UnreadableSettingsFileIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
    GiveToUnprivileged(program_);
    ::chmod(Settings().c_str(), 0);
    for (const char* operation : {"ConfigureConsole", "ConfirmSettings", "WriteGameDirectory"}) {
        ExpectFault({operation, Settings()}, kUnprivileged);
    }
}

TEST_F(GameFilesFaultTest, FullDiskKeepsEveryFile) {
    ExpectFault({"ConfigureConsole", Settings()}, kDiskFull);
    ExpectFault({"ConfirmSettings", Settings()}, kDiskFull);
    ExpectFault({"WriteGameDirectory", Settings()}, kDiskFull);
    // "rcu" goes to "rcu.bak" before the new one is written, and so does the command file.
    ExpectFault({"PrepareConsoleFiles", Game("rcu")}, kDiskFull);
    WriteBytes(Game("rcu"), "@file doaerotally\r\n");
    ExpectFault({"PrepareConsoleFiles", Game("doaerotally")}, kDiskFull);
}

TEST_F(GameFilesFaultTest, FullDiskAfterTheSettingsKeepsEveryGameFile) {
    // Room for the settings file, not for the game's larger configuration.
    std::string bigConf = ReadBytes(Game("conf.ini"));
    while (bigConf.size() < 2000) bigConf += "; a comment the game keeps\r\n";
    WriteBytes(Game("conf.ini"), bigConf);
    ASSERT_LT(ReadBytes(Settings()).size(), 500u);
    constexpr ChildLimits kRoomForSettings{.unprivileged = false, .maxFileSize = 1000};
    ExpectFault({"ConfigureConsole", Game("conf.ini")}, kRoomForSettings);
    ExpectFault({"ConfirmSettings", Game("conf.ini"), true}, kRoomForSettings);
}

TEST_F(GameFilesFaultTest, BackupsThatCannotBeDeleted) {
    fs::create_directories(Game("rcu.bak") / "inside");
    fs::create_directories(Game("doaerotally.bak") / "inside");
    const auto game = Contents(game_);

    // On a full disk the command file, replaced in place, keeps its content.
    EXPECT_EQ(ErrorInChild([&] { (void)PrepareConsoleFiles(program_); }, kDiskFull), CreateError(Game("doaerotally")));
    EXPECT_EQ(Contents(game_), game);

    // Otherwise "rcu" stays as it was and the command file is replaced in place.
    EXPECT_EQ(PrepareConsoleFiles(program_), WrittenFiles{Game("doaerotally")});
    auto expected = game;
    expected["doaerotally"] = JoinLines(CommandFileLines(5));
    EXPECT_EQ(Contents(game_), expected);
}

}  // namespace
}  // namespace aerotally

#endif
