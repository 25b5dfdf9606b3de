// A text file's growth: the bytes appended to the file since it was read are read
// and cut, when the bytes read before are still the file's.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "text/text_cutter.h"
#include "text/text_file.h"

namespace aerotally {
namespace {

// What must still be the file's for a growing file to be taken up by its new
// bytes alone: its first and its last bytes as they were read. The game only ever
// appends, or starts the file anew, which changes its first line.
constexpr std::uint64_t kComparedHead = std::uint64_t{64} << 10;
constexpr std::uint64_t kComparedTail = std::uint64_t{1} << 20;
// When the last stretch came from growth and is smaller than this, the next growth
// cuts it again whole rather than adding a stretch, so that a file growing a little
// at a time does not end up in thousands of them.
constexpr std::uint64_t kSmallStretch = std::uint64_t{4} << 20;

}  // namespace

Growth TextLines::ReadGrowth(const std::filesystem::path& path, MarkedLineSink* sink) {
    auto file = file_io::SharedReader::Open(path);
    if (!file) throw FileOpenError(path);
    const auto kind = file->kind();
    if (!kind || *kind == file_io::SharedReader::Kind::kDirectory) throw FileOpenError(path);
    const auto size = file->size();
    if (*kind != file_io::SharedReader::Kind::kRegular || bytes_ == nullptr || !identity_ || !size ||
        file->identity() != identity_ || *size < fileSize_) {
        return {.changed = true};
    }
    // Whether bytes [from, to) of the file are still those read, or (to fill the
    // room behind the text) reads them.
    auto readInto = [&](char* into, std::uint64_t from, std::uint64_t to) {
        for (std::uint64_t pos = from; pos < to;) {
            const auto got = file->ReadAt(pos, into + (pos - from), static_cast<std::size_t>(to - pos));
            if (!got) throw FileOpenError(path);
            if (*got == 0) return false;  // cut short meanwhile
            pos += *got;
        }
        return true;
    };
    std::string compared;
    auto sameAsRead = [&](std::uint64_t from, std::uint64_t to) {
        compared.resize(static_cast<std::size_t>(to - from));
        return readInto(compared.data(), from, to) &&
               std::memcmp(compared.data(), bytes_.get() + from, compared.size()) == 0;
    };
    // The first and the last bytes of the text, and the NUL that ended it.
    const std::uint64_t read = cutAtNul_ ? textSize_ + 1 : textSize_;
    if (!sameAsRead(0, std::min(kComparedHead, read)) || !sameAsRead(read - std::min(kComparedTail, read), read)) {
        return {.changed = true};
    }
    if (*size == fileSize_) return {};
    if (cutAtNul_) {  // nothing past the NUL is text
        fileSize_ = *size;
        return {};
    }
    if (*size > capacity_) return {.changed = true};
    // The new bytes go behind the text first, where nothing reads them yet: a
    // failed read then leaves everything as it was.
    if (!readInto(bytes_.get() + textSize_, textSize_, *size)) return {.changed = true};

    // The last line may go on in the new bytes (and a last CR may meet its LF), so
    // the cut starts again at the last line, or at the last stretch when that is small.
    const std::uint64_t lineCount = starts_.lineCount();
    std::size_t first = lineCount == 0 ? 0 : lineCount - 1;
    if (starts_.segmentCount() > 0 && starts_.back().grown &&
        starts_.back().end - starts_.back().groupStarts[0] < kSmallStretch) {
        first = starts_.back().firstLine;
    }
    const std::uint64_t from = first < lineCount ? LineStart(first) : 0;
    DropLinesFrom(first);
    Cutter::Cut(*this, from, *size, first, true, sink, FileSource(*file, bytes_.get(), *size));
    fileSize_ = cutAtNul_ ? *size : textSize_;
    return {.grown = true, .firstLine = first};
}

void TextLines::DropLinesFrom(std::size_t line) {
    starts_.DropFrom(text(), line);
    for (auto& marked : marked_) {
        while (!marked.empty() && marked.back() >= line) marked.pop_back();
    }
}

}  // namespace aerotally
