/*
 * Loads a whole file into one buffer and cuts it into lines, kept as positions in that buffer.
 * Regular files are read by offset up to the size reported after opening; other kinds, such as
 * pipes, are read in chunks until a read returns nothing. A failed open, size query or read ends
 * in FileOpenError.
 */
#include "platform/small_text_file.h"

#include "platform/errors.h"

namespace aerotally {

SmallTextFile::SmallTextFile(std::string bytes) : bytes_(std::move(bytes)) {
    const std::string_view text = this->text();
    std::size_t start = 0;
    // A break at the very end starts no further line: "a\nb\n" gives two lines, "\n" one empty
    // line and an empty text none.
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsLineBreak(text[end])) ++end;
        // Offsets stay valid when the object is copied or moved, where views into bytes_ could
        // dangle.
        lines_.emplace_back(start, end - start);
        start = end < text.size() ? AfterBreak(text.data(), end, text.size()) : end;
    }
}

SmallTextFile SmallTextFile::Read(const std::filesystem::path& path) {
    auto file = file_io::SharedReader::Open(path);
    if (!file) throw FileOpenError(path);
    const auto kind = file->kind();
    if (!kind || *kind == file_io::SharedReader::Kind::kDirectory) throw FileOpenError(path);
    if (*kind != file_io::SharedReader::Kind::kRegular) return SmallTextFile(ReadStreamToEnd(*file, path));
    const auto size = file->size();
    if (!size) throw FileOpenError(path);
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const auto got = file->ReadAt(filled, bytes.data() + filled, bytes.size() - filled);
        if (!got) throw FileOpenError(path);
        if (*got == 0) break;  // cut short meanwhile
        filled += *got;
    }
    bytes.resize(filled);
    return SmallTextFile(std::move(bytes));
}

std::string ReadStreamToEnd(file_io::SharedReader& stream, const std::filesystem::path& path) {
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const auto got = stream.ReadNext(chunk, sizeof chunk);
        if (!got) throw FileOpenError(path);
        if (*got == 0) return bytes;
        bytes.append(chunk, *got);
    }
}

}  // namespace aerotally
