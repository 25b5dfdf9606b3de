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
// offers them over the first `filled` bytes, those written at once; raises
// std::bad_alloc when there is none.
[[nodiscard]] char* AllocatePages(std::size_t size, std::size_t filled);
void ReleasePages(char* pages, std::size_t size) noexcept;

// A new temporary file beside path that takes its bytes piece by piece, so that a
// writer can write while it makes them; the system starts putting them on the disk
// meanwhile. Commit then flushes it and moves it over a file. Gone without a
// successful Commit, it leaves nothing behind.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& path);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // Appends bytes. False when this or an earlier write failed, or the temporary
    // file could not be made: the rest is then dropped and Commit fails.
    bool Write(std::string_view bytes);
    // Flushes the file to the disk and moves it over target, a path in the same
    // volume. False when any step failed, with no temporary file left and a
    // previous file at target untouched; a read-only file or a directory at target
    // is refused, as the system refuses to write them. A new file gets the
    // permissions that the system gives new files, a replaced one keeps its own.
    [[nodiscard]] bool Commit(const std::filesystem::path& target);

private:
    void Discard() noexcept;

    std::filesystem::path temporary_;
    std::intptr_t handle_;  // a descriptor or a HANDLE; invalid once closed or never made
    bool ok_ = true;
    std::uint64_t written_ = 0;
    std::uint64_t handedToDisk_ = 0;  // bytes whose writing to the disk was started
};

// Writes bytes into a new temporary file beside path, flushes it to the disk and
// moves it over path, as FileReplacement does.
[[nodiscard]] inline bool ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes) {
    FileReplacement replacement(path);
    return replacement.Write(bytes) && replacement.Commit(path);
}

// Renames from to to; false when to exists already (it is never replaced) or the
// rename failed.
[[nodiscard]] bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes the file at path; false when that failed.
bool RemoveFile(const std::filesystem::path& path);

// The running executable's own path; none when the system does not tell.
[[nodiscard]] std::optional<std::filesystem::path> ExecutablePath();

}  // namespace aerotally::file_io
