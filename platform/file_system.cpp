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

namespace {

// Gathered small pieces are written once they make this many bytes: fewer, larger
// writes are cheaper.
constexpr std::size_t kWritePiece = std::size_t{1} << 20;

// Where the bytes for shownPath go: a link (a conf.ini shared between installs,
// say) is written through, not replaced.
fs::path WrittenPath(const fs::path& shownPath) {
    std::error_code linkError;
    fs::path path = fs::is_symlink(shownPath, linkError) ? fs::weakly_canonical(shownPath, linkError) : shownPath;
    return linkError ? shownPath : path;
}

[[noreturn]] void FailedWrite(const fs::path& shownPath, const fs::path& movedTo) {
    // The old file goes back to its name unless something else took that.
    if (!movedTo.empty()) RenameFile(movedTo, shownPath);
    throw FileCreateError(shownPath);
}

}  // namespace

void WriteFileAtomically(const fs::path& shownPath, std::string_view bytes, const fs::path& movedTo) {
    if (!file_io::ReplaceFileContent(WrittenPath(shownPath), bytes)) FailedWrite(shownPath, movedTo);
}

AtomicFileWriter::AtomicFileWriter(const fs::path& path)
    : path_(path), file_(std::make_unique<file_io::FileReplacement>(path)) {}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Append(std::string_view bytes) {
    if (pending_.size() + bytes.size() > kWritePiece) WritePending();
    if (bytes.size() >= kWritePiece) {
        file_->Write(bytes);
        return;
    }
    if (pending_.capacity() < kWritePiece) pending_.reserve(kWritePiece);
    pending_ += bytes;
}

void AtomicFileWriter::WritePending() {
    file_->Write(pending_);
    pending_.clear();
}

void AtomicFileWriter::Commit(const fs::path& movedTo) {
    WritePending();
    if (!file_->Commit(WrittenPath(path_))) FailedWrite(path_, movedTo);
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
