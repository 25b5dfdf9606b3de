// Where the program's files are read and its settings kept: the portable layout
// next to the executable and the installed one below a prefix.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/program_directory.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A file system of a few paths, so that every layout and every permission can be
// described without being root or not.
struct Machine {
    // Test cases name just the members they need in designated initializers, and the others keep
    // the defaults given here. A bare Machine thus has no files, no directories and nothing
    // writable.
    std::set<std::string> files{};
    std::set<std::string> directories{};
    std::set<std::string> writable{};
    std::string configHome{};
    std::string home = "/home/pilot";

    // The three predicates answer from the sets above, so a path that was not listed does not
    // exist or cannot be written to. They capture this, so the Machine has to outlive the call.
    [[nodiscard]] ProgramDirectoryChoice Choose(const std::string& executableDirectory) const {
        return ChooseProgramDirectory({
            .executableDirectory = executableDirectory,
            .userDirectory = UserConfigDirectory(configHome, home),
            .isFile = [this](const fs::path& path) { return files.contains(Spelled(path)); },
            .isDirectory = [this](const fs::path& path) { return directories.contains(Spelled(path)); },
            .canWriteIn = [this](const fs::path& path) { return writable.contains(Spelled(path)); },
        });
    }
    // With forward slashes and without a trailing one, as the sets hold them.
    static std::string Spelled(const fs::path& path) {
        // Normalizing works on the text alone: /usr/bin/../share/aerotally becomes
        // /usr/share/aerotally and so matches an entry of the sets. It keeps a trailing slash,
        // which is cut next, except for the root.
        std::string spelled = path.lexically_normal().generic_string();
        if (spelled.size() > 1 && spelled.back() == '/') spelled.pop_back();
        return spelled;
    }
};

// Has to stay in step with the default of Machine::home: this is the path expected as long as
// configHome is not set.
const std::string kUserSettings = "/home/pilot/.config/aerotally/aerotally.ini";

TEST(ProgramDirectories, PortableCopiesKeepEverythingNextToTheExecutable) {
    struct Case {
        const char* what;
        Machine machine;
    };
    // The third case has both the readme and a share directory, and the readme decides. The fourth
    // has neither, and the executable's directory is still taken. The last can write nowhere and
    // knows no home, so its settings stay with the files.
    const Case cases[] = {
        {"a writable copy", {.files = {"/opt/at/readme Deutsch.txt"}, .writable = {"/opt/at"}}},
        {"even when the user has settings of an installed copy",
         {.files = {"/opt/at/readme Deutsch.txt", kUserSettings}, .writable = {"/opt/at"}}},
        {"its files win over an installed copy's beside it",
         {.files = {"/opt/at/readme Deutsch.txt"}, .directories = {"/opt/share/aerotally"}, .writable = {"/opt/at"}}},
        {"a directory with the executable alone", {.writable = {"/opt/at"}}},
        {"a read-only copy without a home", {.files = {"/opt/at/readme Deutsch.txt"}, .home = ""}},
    };
    for (const Case& c : cases) {
        const ProgramDirectoryChoice choice = c.machine.Choose("/opt/at");
        EXPECT_EQ(choice.directories, ProgramDirectories(fs::path("/opt/at"))) << c.what;
        EXPECT_FALSE(choice.firstSettingsFrom) << c.what;
    }
}

TEST(ProgramDirectories, InstalledCopiesReadShareAndKeepSettingsWithTheUser) {
    // The share directory is found from the executable's own: from /usr/bin up to the prefix /usr,
    // then down to share/aerotally.
    Machine machine{.directories = {"/usr/share/aerotally"}};
    ProgramDirectoryChoice choice = machine.Choose("/usr/bin");
    EXPECT_EQ(choice.directories.files, "/usr/share/aerotally");
    EXPECT_EQ(choice.directories.SettingsFile(), kUserSettings);
    EXPECT_FALSE(choice.firstSettingsFrom);

    machine.writable = {"/usr/bin"};  // root, or a prefix of the user's own: bin/ is still no place for settings
    // The trailing slash matters: parent_path() of /usr/bin/ is /usr/bin and not /usr, so a prefix
    // taken that way would miss the share directory.
    EXPECT_EQ(machine.Choose("/usr/bin/").directories.SettingsFile(), kUserSettings);

    const fs::path configHome = fs::absolute("/srv/config");  // with a drive on Windows
    machine.configHome = configHome.string();
    EXPECT_EQ(machine.Choose("/usr/bin").directories.settings, configHome / "aerotally");
    machine.configHome = "relative/config";  // not a configuration home: ignored
    EXPECT_EQ(machine.Choose("/usr/bin").directories.SettingsFile(), kUserSettings);
}

TEST(ProgramDirectories, ReadOnlyCopiesKeepSettingsWithTheUser) {
    Machine machine{.files = {"/media/cd/readme Deutsch.txt"}};
    const ProgramDirectoryChoice choice = machine.Choose("/media/cd");
    EXPECT_EQ(choice.directories.files, "/media/cd");
    EXPECT_EQ(choice.directories.SettingsFile(), kUserSettings);
}

TEST(ProgramDirectories, TheUsersFirstSettingsFileCopiesTheSuppliedOne) {
    Machine readOnly{.files = {"/media/cd/readme Deutsch.txt", "/media/cd/aerotally.ini"}};
    // Here the source of the copy is merely named; that the file is really made is checked through
    // LocateProgramDirectory below.
    EXPECT_EQ(readOnly.Choose("/media/cd").firstSettingsFrom, fs::path("/media/cd/aerotally.ini"));
    Machine installed{.files = {"/usr/share/aerotally/aerotally.ini"}, .directories = {"/usr/share/aerotally"}};
    EXPECT_EQ(installed.Choose("/usr/bin").firstSettingsFrom, fs::path("/usr/share/aerotally/aerotally.ini"));

    // Once the user has a settings file, it is the one that is read.
    readOnly.files.insert(kUserSettings);
    installed.files.insert(kUserSettings);
    EXPECT_FALSE(readOnly.Choose("/media/cd").firstSettingsFrom);
    EXPECT_FALSE(installed.Choose("/usr/bin").firstSettingsFrom);
}

class LocateProgramDirectoryTest : public ::testing::Test {
protected:
    // Works on real directories, but with variables_ in place of the environment. A name that is
    // not in the map counts as unset, so the variables of the machine running the tests cannot
    // change the lookup.
    ProgramDirectories Locate(const fs::path& executableDirectory) {
        return LocateProgramDirectory(executableDirectory, [this](const char* name) -> std::optional<std::string> {
            if (const auto found = variables_.find(name); found != variables_.end()) return found->second;
            return std::nullopt;
        });
    }

    // Must stay declared ahead of variables_, whose initializer already builds paths from it.
    TempDir dir_;
    // Windows' configuration home is APPDATA.
    std::map<std::string, std::string> variables_{{"XDG_CONFIG_HOME", (dir_ / "config").string()},
                                                  {"APPDATA", (dir_ / "config").string()},
                                                  {"HOME", (dir_ / "home").string()}};
};

TEST_F(LocateProgramDirectoryTest, AnInstalledCopyMakesTheUsersSettingsFromTheSuppliedOnes) {
    const fs::path prefix = dir_ / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/aerotally");
    WriteBytes(prefix / "share/aerotally/aerotally.ini", "[DEFAULT]\r\nTIMEWIDTH=5\r\n");

    // The test has not created the config directory, so this call has to make it as well as copy
    // the file into it.
    const ProgramDirectories located = Locate(prefix / "bin");
    EXPECT_EQ(located, ProgramDirectories(prefix / "share/aerotally", dir_ / "config/aerotally"));
    EXPECT_EQ(ReadBytes(located.SettingsFile()), "[DEFAULT]\r\nTIMEWIDTH=5\r\n");

    // The contents differ from the supplied file, so that a second copy over the user's file would
    // show.
    WriteBytes(located.SettingsFile(), "[SPRACHE]\r\nSPRACHE=English\r\n");
    EXPECT_EQ(Locate(prefix / "bin"), located);
    EXPECT_EQ(ReadBytes(located.SettingsFile()), "[SPRACHE]\r\nSPRACHE=English\r\n") << "the user's file stays";
}

TEST_F(LocateProgramDirectoryTest, TheOverrideNamesOneDirectoryForEverything) {
    // This directory is never created: the override is taken without the directory having to
    // exist, and no settings directory may appear below config as a side effect.
    variables_["AEROTALLY_PROGRAM_DIR"] = (dir_ / "program").string();
    EXPECT_EQ(Locate("/usr/bin"), ProgramDirectories(dir_ / "program"));
    EXPECT_FALSE(fs::exists(dir_ / "config"));
}

}  // namespace
}  // namespace aerotally
