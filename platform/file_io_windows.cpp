/*
 * Carries out file reads, whole-file replacement and page allocation through Win32 calls.
 * SharedReader owns one handle and reads either at a given offset or on from the handle's own
 * position. FileReplacement writes into a temporary file beside the path, and Commit moves it over
 * the target once it is flushed and closed; until that move the target stays as it was. ok_
 * remembers the first failure so that later steps are skipped, and Discard removes the temporary
 * file.
 */
#include "platform/file_io.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <utility>

namespace aerotally::file_io {
namespace fs = std::filesystem;
namespace {

// ReadFile and WriteFile take a 32-bit length.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;
constexpr DWORD kTemporaryNameAttempts = 100;

// NOLINTNEXTLINE(performance-no-int-to-ptr): the reader keeps its HANDLE in an integer, as a descriptor elsewhere
HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The handle holds its file open until it goes.
struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

// Sends the bytes in pieces of at most 1 GiB: 2.5 GiB takes at least three calls. A call that
// writes nothing counts as a failure, or the loop could run forever.
bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto length = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
        if (!WriteFile(file, bytes.data(), length, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A new file beside path, named after it, opened for writing; INVALID_HANDLE_VALUE
// when none could be made.
HANDLE CreateTemporaryBeside(const fs::path& path, fs::path& temporary) {
    // Keeps threads of one process from picking the same name, as the process id does between
    // processes: "a.txt" in process 1234 first gives ".a.txt.1234-0".
    static std::atomic<unsigned> counter{0};
    fs::path directory = path.parent_path();
    if (directory.empty()) directory = L".";
    for (DWORD attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::wstring name = L"." + path.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(counter++);
        temporary = directory / name;
        // CREATE_NEW refuses a name that is taken, so no existing file is overwritten; share mode
        // 0 keeps others out while the handle is open.
        HANDLE file =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

std::optional<SharedReader> SharedReader::Open(const fs::path& path) {
    // Sharing all three rights lets other programs go on writing, renaming or deleting the file
    // while it is read.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    return SharedReader(reinterpret_cast<std::intptr_t>(file));
}

SharedReader::SharedReader(SharedReader&& other) noexcept : handle_(other.handle_) {
    other.handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

SharedReader::~SharedReader() {
    if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
}

std::optional<SharedReader::Kind> SharedReader::kind() const {
    switch (GetFileType(Handle(handle_))) {
        case FILE_TYPE_DISK: {
            BY_HANDLE_FILE_INFORMATION info{};
            if (!GetFileInformationByHandle(Handle(handle_), &info)) return std::nullopt;
            return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::kDirectory : Kind::kRegular;
        }
        case FILE_TYPE_PIPE:
        case FILE_TYPE_CHAR: return Kind::kStream;
        default: return std::nullopt;
    }
}

std::optional<std::uint64_t> SharedReader::size() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(Handle(handle_), &size)) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

// Two open handles with equal pairs refer to the same file, whatever names they were opened by.
// The index is joined from two halves: high 2 and low 5 give 2 * 2^32 + 5.
std::optional<std::pair<std::uint64_t, std::uint64_t>> SharedReader::identity() const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(Handle(handle_), &info)) return std::nullopt;
    return std::pair{static_cast<std::uint64_t>(info.dwVolumeSerialNumber),
                     (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<std::size_t> SharedReader::ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const {
    // The handle is synchronous, so OVERLAPPED here just carries the offset, split in halves: 5
    // GiB (0x140000000) becomes OffsetHigh 1 and Offset 0x40000000.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!ReadFile(Handle(handle_), buffer, static_cast<DWORD>(std::min(length, kLargestTransfer)), &got, &at)) {
        // A read at an offset at or past the end fails with this error; it is reported as 0 bytes,
        // the same end mark ReadNext gives.
        if (GetLastError() == ERROR_HANDLE_EOF) return 0;
        return std::nullopt;
    }
    return got;
}

std::optional<std::size_t> SharedReader::ReadNext(char* buffer, std::size_t length) {
    DWORD got = 0;
    if (!ReadFile(Handle(handle_), buffer, static_cast<DWORD>(std::min(length, kLargestTransfer)), &got, nullptr)) {
        // The writer closed its end of the pipe: that is the end of the text.
        if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
        return std::nullopt;
    }
    return got;
}

char* AllocatePages(std::size_t size, std::size_t) {
    void* memory = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<char*>(memory);
}

// MEM_RELEASE demands size 0 and the very address VirtualAlloc returned, so pages must come
// unchanged from AllocatePages.
void ReleasePages(char* pages, std::size_t) noexcept { VirtualFree(pages, 0, MEM_RELEASE); }

// temporary_ is filled while handle_ is being initialised, so the class must declare temporary_
// before handle_.
FileReplacement::FileReplacement(const fs::path& path)
    : handle_(reinterpret_cast<std::intptr_t>(CreateTemporaryBeside(path, temporary_))) {
    ok_ = Handle(handle_) != INVALID_HANDLE_VALUE;
    // After a failure the name may belong to somebody else's file; clearing it keeps Discard from
    // deleting that.
    if (!ok_) temporary_.clear();
}

FileReplacement::~FileReplacement() { Discard(); }

// The handle must be closed first, as its share mode 0 would make the deletion fail. Resetting the
// members makes a second call harmless.
void FileReplacement::Discard() noexcept {
    if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
    if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    temporary_.clear();
    ok_ = false;
}

// Once a write has failed, later ones do nothing and return false, so a caller may ignore the
// result and learn of it from Commit.
bool FileReplacement::Write(std::string_view bytes) {
    ok_ = ok_ && WriteAll(Handle(handle_), bytes);
    return ok_;
}

bool FileReplacement::Commit(const fs::path& target) {
    const DWORD old = GetFileAttributesW(target.c_str());
    // The read-only attribute refuses writes; a move over the file would not ask.
    if (old != INVALID_FILE_ATTRIBUTES && (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        ok_ = false;
    }
    if (ok_) {
        // The handle leaves handle_ so that Discard cannot close it again, and is closed at the
        // end of this block: the move below would fail while it is open.
        const HandleCloser file{Handle(std::exchange(handle_, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)))};
        ok_ = FlushFileBuffers(file.handle);
    }
    if (ok_ && old != INVALID_FILE_ATTRIBUTES) {
        // A replaced file keeps what marks it (hidden, system, archive).
        ok_ =
            SetFileAttributesW(temporary_.c_str(), old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                          FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    }
    if (!ok_ || !MoveFileExW(temporary_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Discard();
        return false;
    }
    // The temporary name is free again after the move; the destructor must not delete a file that
    // takes it later.
    temporary_.clear();
    return true;
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when to exists.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
}

bool RemoveFile(const fs::path& path) { return DeleteFileW(path.c_str()); }

std::optional<fs::path> ExecutablePath() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer size means the path was cut, so the buffer doubles (260,
        // 520, 1040) until there is room to spare.
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::nullopt;
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name);
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace aerotally::file_io
