// The readme's rich-text reader on any bytes: it must finish, and keep its promise
// that neighbouring runs of a paragraph differ in format.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/rtf_reader.h"

namespace {

bool SameFormat(const aerotally::RtfRun& a, const aerotally::RtfRun& b) {
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.size == b.size &&
           a.color == b.color;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aerotally;
    const auto bytes = fuzzing::AsText(data, size);
    (void)LooksLikeRtf(bytes);
    const RtfDocument document = ReadRtf(bytes);
    for (const auto& paragraph : document.paragraphs) {
        for (std::size_t i = 1; i < paragraph.runs.size(); ++i) {
            if (SameFormat(paragraph.runs[i - 1], paragraph.runs[i])) std::abort();
        }
    }
    return 0;
}
