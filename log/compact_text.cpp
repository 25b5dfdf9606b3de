/*
 * Keeps a text in the object's own bytes or, above 11 characters, as the address of a string it
 * owns; size_ tells which.
 */
#include "log/compact_text.h"

#include <cstring>
#include <memory>
#include <ostream>

namespace aerotally {

CompactText::CompactText(CompactText&& other) noexcept : size_(other.size_) {
    // Copies text or address alike. Emptying the source then hands over ownership, so that only
    // one object deletes the string.
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.size_ = 0;
}

CompactText& CompactText::operator=(const CompactText& other) {
    // The copy is made first, so a failed allocation leaves the old text intact.
    if (this != &other) *this = CompactText(other);
    return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept {
    if (this != &other) {
        Release();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        size_ = other.size_;
        other.size_ = 0;
    }
    return *this;
}

std::string_view CompactText::view() const noexcept {
    if (size_ == kOnHeap) return *heap();
    return {bytes_, size_};
}

void CompactText::Assign(std::string_view text) {
    if (text.size() <= kInPlace) {
        if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
        size_ = static_cast<unsigned char>(text.size());
        return;
    }
    std::string* held = std::make_unique<std::string>(text).release();
    // Copied bytewise because bytes_ is not aligned for a pointer. The mark 0xFF cannot be
    // mistaken for a length, which is at most 11.
    std::memcpy(bytes_, &held, kAddressBytes);
    size_ = kOnHeap;
}

void CompactText::Release() noexcept {
    if (size_ == kOnHeap) std::unique_ptr<std::string>{heap()}.reset();
    size_ = 0;
}

std::string* CompactText::heap() const noexcept {
    std::string* held = nullptr;
    std::memcpy(&held, bytes_, kAddressBytes);
    return held;
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) { return out << text.view(); }

}  // namespace aerotally
