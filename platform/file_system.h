#pragma once
// File operations with the platform's semantics: results, not exceptions, where the
// callers look at them (or deliberately do not).

#include <filesystem>
#include <memory>
#include <string>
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

namespace file_io {
class FileReplacement;
}

// WriteFileAtomically with the bytes handed over piece by piece, for large files
// written while they are made: they go into the temporary file beside path at
// once, and to the disk meanwhile. Nothing at path changes before Commit; a writer
// destroyed without it leaves nothing behind.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::filesystem::path& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    void Append(std::string_view bytes);
    // Moves the file over path (through a link there, as WriteFileAtomically) once
    // it is on the disk. Raises FileCreateError(path) when that or a write before
    // failed, with movedTo moved back as WriteFileAtomically does.
    void Commit(const std::filesystem::path& movedTo = {});

private:
    void WritePending();

    std::filesystem::path path_;
    std::unique_ptr<file_io::FileReplacement> file_;
    std::string pending_;  // small pieces gathered into one write
};

// The directory of the running executable.
[[nodiscard]] std::filesystem::path ExecutableDirectory();

// path + suffix appended to the file name, e.g. "x.log" + ".bak".
[[nodiscard]] std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);

}  // namespace aerotally
