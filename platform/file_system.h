#pragma once
// File operations with the platform's semantics: results, not exceptions, where the
// callers look at them (or deliberately do not).

#include <filesystem>
#include <string_view>

namespace aerotally {

// True when a regular file (not a directory) exists at path.
[[nodiscard]] bool FileExists(const std::filesystem::path& path);
// Deletes a file; false when there was none or it could not be deleted.
bool DeleteFileAt(const std::filesystem::path& path);
// Renames a file; fails (false) when the target already exists, as the platform does.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes bytes to path as a whole: into a temporary file beside it, flushed to disk,
// then moved over path. A failure raises FileCreateError(path) and leaves any
// previous file at path as it was; a read-only file there is not replaced. When
// the previous file was moved from path to movedTo just before (RenameFile), a
// failure moves it back, so that path does not go missing.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const std::filesystem::path& movedTo = {});

// The directory of the running executable.
[[nodiscard]] std::filesystem::path ExecutableDirectory();

// path + suffix appended to the file name, e.g. "x.log" + ".bak".
[[nodiscard]] std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);

}  // namespace aerotally
