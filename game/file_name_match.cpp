#include "game/file_name_match.h"

#include <string>
#include <system_error>

#include "platform/cp1252.h"
#include "platform/file_system.h"

namespace aerotally {
namespace fs = std::filesystem;
namespace {

// The lower-case letter of a Windows-1252 byte.
unsigned char FoldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    switch (c) {
        case 0x8A: return 0x9A;  // S caron
        case 0x8C: return 0x9C;  // OE
        case 0x8E: return 0x9E;  // Z caron
        case 0x9F: return 0xFF;  // Y diaeresis
        default: return c;
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> FindFileIgnoringCase(const fs::path& directory, std::string_view name) {
    // The listing gives each file's own spelling, also where the file system itself
    // ignores case and would take any.
    std::optional<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const fs::path& candidate = it->path();
        const std::string candidateName = PathToCp1252(candidate.filename());
        if (!SameIgnoringCase(candidateName, name) || !FileExists(candidate)) continue;
        if (candidateName == name) return candidate;
        if (!found || candidate.filename().native() < found->filename().native()) found = candidate;
    }
    if (found) return found;
    // A directory that may not be listed can still hold the exact name.
    const fs::path exact = directory / PathFromCp1252(name);
    if (FileExists(exact)) return exact;
    return std::nullopt;
}

}  // namespace aerotally
