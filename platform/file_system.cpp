#include "platform/file_system.h"

#include <string>
#include <system_error>

#include "platform/errors.h"
#include "platform/file_io.h"

namespace aerotally {
namespace fs = std::filesystem;

bool FileExists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool DeleteFileAt(const fs::path& path) {
    if (!FileExists(path)) return false;
    return file_io::RemoveFile(path);
}

bool RenameFile(const fs::path& from, const fs::path& to) {
    if (!FileExists(from)) return false;
    return file_io::RenameWithoutReplacing(from, to);
}

void WriteFileAtomically(const fs::path& shownPath, std::string_view bytes, const fs::path& movedTo) {
    // A link (a conf.ini shared between installs, say) is written through, not replaced.
    std::error_code linkError;
    fs::path path = fs::is_symlink(shownPath, linkError) ? fs::weakly_canonical(shownPath, linkError) : shownPath;
    if (linkError) path = shownPath;
    if (!file_io::ReplaceFileContent(path, bytes)) {
        // The old file goes back to its name unless something else took that.
        if (!movedTo.empty()) RenameFile(movedTo, shownPath);
        throw FileCreateError(shownPath);
    }
}

fs::path ExecutableDirectory() {
    auto exe = file_io::ExecutablePath();
    if (!exe) return fs::current_path();
    return exe->parent_path();
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace aerotally
