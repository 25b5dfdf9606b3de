// A text table from a language file with the input as its content, chosen by its
// name as the language window does, and every text of it looked up.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lang/sprache.h"
#include "lang/text_ids.h"
#include "platform/interaction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aerotally;
    const auto& scratch = fuzzing::Scratch();
    fuzzing::WriteBytes(scratch / "Fuzzish", fuzzing::AsText(data, size));

    bool missingFileMessage = false;
    Interaction ui;
    ui.showMessage = [&](std::string_view) { missingFileMessage = true; };
    const Sprache texts("Fuzzish", scratch / "", ui);
    if (missingFileMessage) std::abort();  // the file is there

    const int count = static_cast<int>(texts.size());
    for (int index = -1; index <= count; ++index) (void)texts.TextById(index);
    // Past the table's end: the error text, but a text appended to the table after
    // the first ones reads as the built-in German one.
    const std::string pastTheEnd =
        count >= text::kFirstAppendedText ? Sprache().TextById(count) : "Fehler bei Text einlesen!";
    if (texts.TextById(count) != pastTheEnd || texts.TextById(-1) != "Fehler bei Text einlesen!") std::abort();
    return 0;
}
