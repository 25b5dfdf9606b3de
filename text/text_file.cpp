#include "text/text_file.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/small_text_file.h"
#include "text/byte_masks.h"
#include "text/text_cutter.h"

namespace aerotally {
namespace {

// A text read from a file may grow by this much (at least) without moving: the
// room is only address space until it is written.
constexpr std::uint64_t kGrowthRoom = std::uint64_t{256} << 20;

}  // namespace

void TextLines::ByteRelease::operator()(char* bytes) const { file_io::ReleasePages(bytes, size); }

TextLines::Bytes TextLines::AllocateBytes(std::size_t size, std::size_t filled) {
    return Bytes(file_io::AllocatePages(size, filled), ByteRelease{size});
}

TextLines TextLines::ReadFile(const std::filesystem::path& path, const MarkPairs& markPairs, MarkedLineSink* sink) {
    auto file = file_io::SharedReader::Open(path);
    if (!file) throw FileOpenError(path);
    const auto kind = file->kind();
    if (!kind || *kind == file_io::SharedReader::Kind::kDirectory) throw FileOpenError(path);
    if (*kind != file_io::SharedReader::Kind::kRegular) {
        return FromBytes(ReadStreamToEnd(*file, path), markPairs, sink);
    }
    // Read up to the size the file had when opened: a log that the game goes on
    // writing is taken as it stood, and its growth later by ReadGrowth.
    const auto size = file->size();
    const auto identity = file->identity();
    if (!size || !identity) throw FileOpenError(path);
    TextLines lines;
    lines.capacity_ = *size + std::max(*size / 2, kGrowthRoom);
    lines.bytes_ = AllocateBytes(lines.capacity_ + 1, *size + 1);  // the text and its sentinel
    lines.markPairs_ = markPairs;
    lines.identity_ = *identity;
    const FileSource source(*file, lines.bytes_.get(), 0);
    Cutter::Cut(lines, 0, *size, 0, false, sink, source);
    if (source.failed()) throw FileOpenError(path);
    lines.fileSize_ = lines.cutAtNul_ ? *size : lines.textSize_;
    return lines;
}

TextLines TextLines::FromBytes(std::string_view bytes, const MarkPairs& markPairs, MarkedLineSink* sink) {
    TextLines lines;
    lines.capacity_ = bytes.size();
    lines.bytes_ = AllocateBytes(bytes.size() + 1, bytes.size() + 1);
    lines.markPairs_ = markPairs;
    Cutter::Cut(lines, 0, bytes.size(), 0, false, sink, MemorySource(bytes, lines.bytes_.get()));
    lines.fileSize_ = bytes.size();
    return lines;
}

std::uint64_t TextLines::LineStart(std::size_t i) const noexcept { return starts_.LineStart(text(), i); }

std::string_view TextLines::operator[](std::size_t i) const noexcept {
    const std::uint64_t start = starts_.LineStart(text(), i);
    const std::uint64_t end = FindBreak(bytes_.get(), start, textSize_);
    return {bytes_.get() + start, static_cast<std::size_t>(end - start)};
}

std::string_view TextLines::at(std::int64_t i) const {
    if (i < 0 || static_cast<std::uint64_t>(i) >= size()) throw ListIndexError(i);
    return (*this)[static_cast<std::size_t>(i)];
}

std::size_t TextLines::LineAtOffset(std::uint64_t offset) const noexcept {
    return starts_.LineAtOffset(text(), offset);
}

}  // namespace aerotally
