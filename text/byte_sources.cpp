/*
 * Puts a text's bytes into the buffer at the offsets they have in their source. A failed file read
 * looks like the end of the text, and only the flag tells the two apart.
 */
#include "text/byte_sources.h"

#include <algorithm>
#include <cstring>

namespace aerotally {

std::uint64_t FileSource::Read(std::uint64_t pos, std::uint64_t length) const {
    // Nothing is copied, and the count stops at present_: with present_ 100, Read(90, 50) gives
    // 10.
    if (pos < present_) return std::min(length, present_ - pos);
    const auto got = file_.ReadAt(pos, data_ + pos, static_cast<std::size_t>(length));
    if (!got) failed_ = true;
    return got.value_or(0);
}

int FileSource::Peek(std::uint64_t pos) const {
    if (pos < present_) return static_cast<unsigned char>(data_[pos]);
    char byte = 0;
    const auto got = file_.ReadAt(pos, &byte, 1);
    if (!got) failed_ = true;
    return got.value_or(0) == 1 ? static_cast<unsigned char>(byte) : -1;
}

std::uint64_t MemorySource::Read(std::uint64_t pos, std::uint64_t length) const {
    std::memcpy(data_ + pos, bytes_.data() + pos, static_cast<std::size_t>(length));
    return length;
}

int MemorySource::Peek(std::uint64_t pos) const { return static_cast<unsigned char>(bytes_[pos]); }

}  // namespace aerotally
