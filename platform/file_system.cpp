#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/errors.h"

namespace aerotally {
namespace fs = std::filesystem;

bool FileExists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool DeleteFileAt(const fs::path& path) {
    if (!FileExists(path)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const fs::path& from, const fs::path& to) {
    if (!FileExists(from)) return false;
    // A hard link fails when the target exists, which gives the platform's
    // no-replace rename in two steps that never lose the file.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        std::error_code error;
        if (fs::exists(to, error)) return false;
        // File systems without hard links: fall back to a plain rename.
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

namespace {

// The write of WriteFileAtomically at the resolved path; false when it failed, with
// no temporary file left.
bool WriteWhole(const fs::path& path, std::string_view bytes) {
    struct stat old {};
    mode_t mode = 0644;
    if (::stat(path.c_str(), &old) == 0) {
        // The platform refuses to write a read-only file; a rename over it would not ask.
        if (S_ISDIR(old.st_mode) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    fs::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    std::string pattern = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    bool ok = true;
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (ok && left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(pattern.c_str(), path.c_str()) != 0) {
        ::unlink(pattern.c_str());
        return false;
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const fs::path& shownPath, std::string_view bytes, const fs::path& movedTo) {
    // A link (a conf.ini shared between installs, say) is written through, not replaced.
    std::error_code linkError;
    fs::path path = fs::is_symlink(shownPath, linkError) ? fs::weakly_canonical(shownPath, linkError) : shownPath;
    if (linkError) path = shownPath;
    if (!WriteWhole(path, bytes)) {
        // The old file goes back to its name unless something else took that.
        if (!movedTo.empty()) RenameFile(movedTo, shownPath);
        throw FileCreateError(shownPath);
    }
}

fs::path ExecutableDirectory() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path();
    return exe.parent_path();
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace aerotally
