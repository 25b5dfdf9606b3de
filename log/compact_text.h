#pragma once
// A text in 12 bytes: up to 11 characters in place, a longer one on the heap. The
// session table holds a start date and time for every session, in every log but an
// odd one texts of 10 and 8 characters; as std::string they took 64 of its 80 bytes
// a session, which on a log of a hundred thousand short sessions is megabytes.

#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace aerotally {

class CompactText {
public:
    CompactText() noexcept = default;
    // Implicit, as std::string's: assigned from any text.
    template <std::convertible_to<std::string_view> Text>
    CompactText(const Text& text) {
        Assign(std::string_view(text));
    }
    CompactText(const CompactText& other) { Assign(other.view()); }
    CompactText(CompactText&& other) noexcept;
    CompactText& operator=(const CompactText& other);
    CompactText& operator=(CompactText&& other) noexcept;
    ~CompactText() { Release(); }

    [[nodiscard]] std::string_view view() const noexcept;
    operator std::string_view() const noexcept { return view(); }
    [[nodiscard]] std::string str() const { return std::string(view()); }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }

    // With any text, another CompactText too.
    friend bool operator==(const CompactText& a, std::string_view b) noexcept { return a.view() == b; }

private:
    static constexpr std::size_t kInPlace = 11;
    static constexpr unsigned char kOnHeap = 0xFF;
    static constexpr std::size_t kAddressBytes = sizeof(std::string*);
    static_assert(kAddressBytes <= kInPlace);

    // Only on an empty text.
    void Assign(std::string_view text);
    void Release() noexcept;
    [[nodiscard]] std::string* heap() const noexcept;

    char bytes_[kInPlace] = {};  // the text, or the address of the std::string that holds it
    unsigned char size_ = 0;  // of the text in place, or kOnHeap
};
static_assert(sizeof(CompactText) == 12);

std::ostream& operator<<(std::ostream& out, const CompactText& text);

}  // namespace aerotally
