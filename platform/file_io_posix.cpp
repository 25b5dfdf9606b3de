#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <system_error>
#include <utility>

namespace aerotally::file_io {
namespace fs = std::filesystem;
namespace {

// Below this size a huge page would be mostly empty.
constexpr std::size_t kHugePageWorthy = std::size_t{16} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// How much a FileReplacement writes before it has the disk take it.
constexpr std::uint64_t kWritebackPiece = std::uint64_t{2} << 20;

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// A system call's result, retried when a signal interrupted it.
template <typename Call>
auto Retried(const Call& call) {
    for (;;) {
        auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

}  // namespace

std::optional<SharedReader> SharedReader::Open(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return SharedReader(fd);
}

SharedReader::SharedReader(SharedReader&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }

SharedReader::~SharedReader() {
    if (handle_ >= 0) ::close(Fd(handle_));
}

std::optional<SharedReader::Kind> SharedReader::kind() const {
    struct stat info {};
    if (::fstat(Fd(handle_), &info) != 0) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return Kind::kDirectory;
    return S_ISREG(info.st_mode) ? Kind::kRegular : Kind::kStream;
}

std::optional<std::uint64_t> SharedReader::size() const {
    struct stat info {};
    if (::fstat(Fd(handle_), &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> SharedReader::identity() const {
    struct stat info {};
    if (::fstat(Fd(handle_), &info) != 0) return std::nullopt;
    return std::pair{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<std::size_t> SharedReader::ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const {
    const ssize_t got = Retried([&] { return ::pread(Fd(handle_), buffer, length, static_cast<off_t>(offset)); });
    if (got < 0) return std::nullopt;
    return static_cast<std::size_t>(got);
}

std::optional<std::size_t> SharedReader::ReadNext(char* buffer, std::size_t length) {
    const ssize_t got = Retried([&] { return ::read(Fd(handle_), buffer, length); });
    if (got < 0) return std::nullopt;
    return static_cast<std::size_t>(got);
}

char* AllocatePages(std::size_t size, std::size_t filled) {
    // Straight from the kernel, in huge pages where it offers them: a gigabyte then
    // costs a few hundred page faults instead of a quarter million.
    // Room that is never written costs nothing.
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    if (filled >= kHugePageWorthy) {
        // Only up to the last huge page that the bytes fill whole: one that reached
        // past them would keep up to 2 MiB of room resident that is never written.
        const auto start = reinterpret_cast<std::uintptr_t>(memory);
        ::madvise(memory, (start + filled) / kHugePage * kHugePage - start, MADV_HUGEPAGE);
    }
    return static_cast<char*>(memory);
}

void ReleasePages(char* pages, std::size_t size) noexcept { ::munmap(pages, size); }

FileReplacement::FileReplacement(const fs::path& path) {
    fs::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    std::string pattern = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
    handle_ = ::mkstemp(pattern.data());
    ok_ = handle_ >= 0;
    if (ok_) temporary_ = pattern;
}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Discard() noexcept {
    if (handle_ >= 0) ::close(Fd(handle_));
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    handle_ = -1;
    temporary_.clear();
    ok_ = false;
}

bool FileReplacement::Write(std::string_view bytes) {
    while (ok_ && !bytes.empty()) {
        const ssize_t written = Retried([&] { return ::write(Fd(handle_), bytes.data(), bytes.size()); });
        ok_ = written > 0;
        if (!ok_) break;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        written_ += static_cast<std::uint64_t>(written);
    }
    // The disk takes what has piled up while the writer makes more, so that the
    // flush in Commit has little left to wait for.
    if (ok_ && written_ - handedToDisk_ >= kWritebackPiece) {
        ::sync_file_range(Fd(handle_), static_cast<off_t>(handedToDisk_), static_cast<off_t>(written_ - handedToDisk_),
                          SYNC_FILE_RANGE_WRITE);
        handedToDisk_ = written_;
    }
    return ok_;
}

bool FileReplacement::Commit(const fs::path& target) {
    struct stat old {};
    mode_t mode = 0644;
    if (::stat(target.c_str(), &old) == 0) {
        // The platform refuses to write a read-only file; a rename over it would not ask.
        if (S_ISDIR(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) ok_ = false;
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (ok_) {
        const int fd = Fd(std::exchange(handle_, -1));
        ok_ = ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
        ok_ = ::close(fd) == 0 && ok_;
    }
    if (!ok_ || ::rename(temporary_.c_str(), target.c_str()) != 0) {
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    // A hard link fails when the target exists, which gives a no-replace rename in
    // two steps that never lose the file.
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

bool RemoveFile(const fs::path& path) { return ::unlink(path.c_str()) == 0; }

std::optional<fs::path> ExecutablePath() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return exe;
}

}  // namespace aerotally::file_io
