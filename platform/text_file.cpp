#include "platform/text_file.h"

#include <emmintrin.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/errors.h"

namespace aerotally {
namespace {

constexpr std::size_t kReadChunk = std::size_t{4} << 20;

// Bit i of the result is set when block[i] equals c (64 bytes at once).
inline std::uint64_t MatchMask(const char* block, __m128i c) {
    std::uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
        auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c)));
        mask |= std::uint64_t{bits} << (part * 16);
    }
    return mask;
}

}  // namespace

// Cuts the text into lines as its bytes arrive, chunk by chunk, while they are
// still in the cache.
class TextLines::Cutter {
public:
    Cutter(TextLines& lines, char markByte) : lines_(lines), markByte_(markByte) {}

    // Scans bytes [from, to) of the buffer; returns false once a NUL ended the text.
    bool Scan(std::uint64_t from, std::uint64_t to) {
        const char* data = lines_.bytes_.get();
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i nul = _mm_set1_epi8('\0');
        const __m128i mark = _mm_set1_epi8(markByte_);
        std::uint64_t pos = from;
        for (; pos + 64 <= to; pos += 64) {
            const char* block = data + pos;
            std::uint64_t breaks = MatchMask(block, lf) | MatchMask(block, cr) | MatchMask(block, nul);
            std::uint64_t marks = markByte_ != '\0' ? MatchMask(block, mark) : 0;
            while (breaks != 0) {
                int bit = __builtin_ctzll(breaks);
                std::uint64_t upToBreak = bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << bit) - 1;
                if ((marks & upToBreak) != 0) marked_ = true;
                marks &= ~upToBreak;
                if (!Break(data, pos + static_cast<std::uint64_t>(bit), to)) return false;
                breaks &= breaks - 1;
            }
            if (marks != 0) marked_ = true;
        }
        for (; pos < to; ++pos) {
            char c = data[pos];
            if (c == '\n' || c == '\r' || c == '\0') {
                if (!Break(data, pos, to)) return false;
            } else if (markByte_ != '\0' && c == markByte_) {
                marked_ = true;
            }
        }
        return true;
    }

    // The text ends at textEnd: the last line, when it has no break of its own.
    void Finish(std::uint64_t textEnd) {
        lines_.textSize_ = textEnd;
        if (lineStart_ < textEnd) {
            EmitLine(textEnd);
        }
    }

private:
    // Handles the break character at pos; false when it is the NUL that ends the text.
    bool Break(const char* data, std::uint64_t pos, std::uint64_t available) {
        char c = data[pos];
        if (c == '\0') {
            lines_.cutAtNul_ = true;
            Finish(pos);
            return false;
        }
        if (c == '\n' && pos == pendingLf_) {  // the LF of a CR LF pair
            lineStart_ = pos + 1;
            return true;
        }
        EmitLine(pos);
        lineStart_ = pos + 1;
        if (c == '\r') {
            // Look ahead when the next byte is already here; otherwise let the next
            // chunk's first LF be recognised as the pair's second half.
            if (pos + 1 < available) {
                if (data[pos + 1] == '\n') pendingLf_ = pos + 1;
            } else {
                pendingLf_ = pos + 1;
            }
        }
        return true;
    }

    void EmitLine(std::uint64_t end) {
        auto index = lines_.starts_.size();
        while (lineStart_ >> 32 > lines_.highSteps_.size()) {
            lines_.highSteps_.push_back(static_cast<std::uint32_t>(index));
        }
        lines_.starts_.push_back(static_cast<std::uint32_t>(lineStart_));
        if (marked_) {
            lines_.marked_.push_back(static_cast<std::uint32_t>(index));
            marked_ = false;
        }
        lines_.lastLineEnd_ = end;
    }

    TextLines& lines_;
    char markByte_;
    std::uint64_t lineStart_ = 0;
    std::uint64_t pendingLf_ = std::numeric_limits<std::uint64_t>::max();
    bool marked_ = false;
};

TextLines TextLines::ReadFile(const std::filesystem::path& path, char markByte) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileOpenError(path);
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) throw FileOpenError(path);
    // Regular files are read up to the size they had when opened, so a log that the
    // game goes on writing is taken as it stood; other files are read to their end.
    bool regular = S_ISREG(info.st_mode);
    std::uint64_t capacity = regular ? static_cast<std::uint64_t>(info.st_size) : kReadChunk;

    TextLines lines;
    lines.bytes_ = std::make_unique_for_overwrite<char[]>(capacity + 1);
    lines.starts_.reserve(static_cast<std::size_t>(capacity / 16 + 16));  // untouched pages cost nothing
    Cutter cutter(lines, markByte);
    std::uint64_t filled = 0;
    for (;;) {
        if (filled == capacity) {
            if (regular) break;
            capacity *= 2;
            auto grown = std::make_unique_for_overwrite<char[]>(capacity + 1);
            std::memcpy(grown.get(), lines.bytes_.get(), filled);
            lines.bytes_ = std::move(grown);
        }
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kReadChunk, capacity - filled));
        ssize_t got = ::read(fd, lines.bytes_.get() + filled, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileOpenError(path);
        }
        if (got == 0) break;  // the file became shorter while it was read
        std::uint64_t from = filled;
        filled += static_cast<std::uint64_t>(got);
        if (!cutter.Scan(from, filled)) {
            return lines;
        }
    }
    cutter.Finish(filled);
    return lines;
}

TextLines TextLines::FromBytes(std::string_view bytes, char markByte) {
    TextLines lines;
    lines.bytes_ = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
    std::memcpy(lines.bytes_.get(), bytes.data(), bytes.size());
    Cutter cutter(lines, markByte);
    if (cutter.Scan(0, bytes.size())) cutter.Finish(bytes.size());
    return lines;
}

std::uint64_t TextLines::LineStart(std::size_t i) const noexcept {
    // Lines past 4 GiB are rare: the step list is empty for smaller files.
    auto high = static_cast<std::uint64_t>(
        std::upper_bound(highSteps_.begin(), highSteps_.end(), static_cast<std::uint32_t>(i)) -
        highSteps_.begin());
    return (high << 32) | starts_[i];
}

std::string_view TextLines::operator[](std::size_t i) const noexcept {
    std::uint64_t start = LineStart(i);
    std::uint64_t end = lastLineEnd_;
    if (i + 1 < starts_.size()) {
        std::uint64_t next = LineStart(i + 1);
        // The line ends before its break: CR LF, or a single CR or LF.
        end = next - 1;
        if (bytes_[end] == '\n' && end > start && bytes_[end - 1] == '\r') --end;
    }
    return {bytes_.get() + start, static_cast<std::size_t>(end - start)};
}

std::string_view TextLines::at(std::int64_t i) const {
    if (i < 0 || static_cast<std::uint64_t>(i) >= starts_.size()) throw ListIndexError(i);
    return (*this)[static_cast<std::size_t>(i)];
}

std::size_t TextLines::LineAtOffset(std::uint64_t offset) const noexcept {
    std::size_t low = 0;
    std::size_t high = starts_.size();
    while (high - low > 1) {
        std::size_t middle = low + (high - low) / 2;
        if (LineStart(middle) <= offset) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

}  // namespace aerotally
