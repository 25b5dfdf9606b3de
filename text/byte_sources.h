#pragma once
// Where the cut takes a text's bytes from: a file, read by each worker for its own
// stretch, or bytes in memory. Either puts them into the text's buffer.

#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/file_io.h"

namespace aerotally {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Puts up to length bytes from pos on into the buffer: how many, 0 when there
    // are no more.
    [[nodiscard]] virtual std::uint64_t Read(std::uint64_t pos, std::uint64_t length) const = 0;
    // The byte at pos, read apart (another worker puts it into the buffer); -1 when
    // there is none.
    [[nodiscard]] virtual int Peek(std::uint64_t pos) const = 0;
};

// Bytes below `present` are in the buffer already.
class FileSource final : public ByteSource {
public:
    FileSource(const file_io::SharedReader& file, char* data, std::uint64_t present)
        : file_(file), data_(data), present_(present) {}

    [[nodiscard]] std::uint64_t Read(std::uint64_t pos, std::uint64_t length) const override;
    [[nodiscard]] int Peek(std::uint64_t pos) const override;
    // Whether a read failed.
    [[nodiscard]] bool failed() const { return failed_; }

private:
    const file_io::SharedReader& file_;
    char* data_;
    std::uint64_t present_;
    mutable std::atomic<bool> failed_{false};
};

class MemorySource final : public ByteSource {
public:
    MemorySource(std::string_view bytes, char* data) : bytes_(bytes), data_(data) {}

    [[nodiscard]] std::uint64_t Read(std::uint64_t pos, std::uint64_t length) const override;
    [[nodiscard]] int Peek(std::uint64_t pos) const override;

private:
    std::string_view bytes_;
    char* data_;
};

}  // namespace aerotally
