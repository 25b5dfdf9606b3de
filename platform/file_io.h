#pragma once
// The operating system's file primitives that the platform layer builds on, one
// implementation a system beside the other: file_io_posix.cpp, file_io_windows.cpp.
// Results, not exceptions: the callers decide what a failure means.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace aerotally::file_io {

// A file opened for reading only, shared so that another program (the game,
// writing its log) may go on writing, renaming or deleting it meanwhile.
class SharedReader {
public:
    enum class Kind { kRegular, kDirectory, kStream };

    // None when the file cannot be opened.
    [[nodiscard]] static std::optional<SharedReader> Open(const std::filesystem::path& path);
    SharedReader(SharedReader&& other) noexcept;
    SharedReader& operator=(SharedReader&&) = delete;
    SharedReader(const SharedReader&) = delete;
    ~SharedReader();

    // None when the system cannot tell.
    [[nodiscard]] std::optional<Kind> kind() const;
    // The size of a regular file as it is now; none when the system cannot tell.
    [[nodiscard]] std::optional<std::uint64_t> size() const;
    // What tells this file from any other on the system (its volume and its number
    // there), even under another name; none when the system cannot tell.
    [[nodiscard]] std::optional<std::pair<std::uint64_t, std::uint64_t>> identity() const;
    // Up to length bytes of a regular file from offset on, without moving any shared
    // position (threads read at once): how many it got, 0 at the end, none on failure.
    [[nodiscard]] std::optional<std::size_t> ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const;
    // The next bytes of a stream (a pipe): as ReadAt.
    [[nodiscard]] std::optional<std::size_t> ReadNext(char* buffer, std::size_t length);

private:
    explicit SharedReader(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;  // a descriptor or a HANDLE
};

// Memory for a whole file's bytes straight from the system, in large pages where it
// offers them; raises std::bad_alloc when there is none.
[[nodiscard]] char* AllocatePages(std::size_t size);
void ReleasePages(char* pages, std::size_t size) noexcept;

// Writes bytes into a new temporary file beside path, flushes it to the disk and
// moves it over path. False when any step failed, with no temporary file left and
// a previous file at path untouched; a read-only file or a directory at path is
// refused, as the system refuses to write them. A new file gets the permissions
// that the system gives new files, a replaced one keeps its own.
[[nodiscard]] bool ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes);

// Renames from to to; false when to exists already (it is never replaced) or the
// rename failed.
[[nodiscard]] bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes the file at path; false when that failed.
bool RemoveFile(const std::filesystem::path& path);

// The running executable's own path; none when the system does not tell.
[[nodiscard]] std::optional<std::filesystem::path> ExecutablePath();

}  // namespace aerotally::file_io
