#pragma once
// The game and the program come from a file system that matches names without
// regard to letter case. Where a name is looked up (not written), do the same.

#include <filesystem>
#include <optional>
#include <string_view>

namespace aerotally {

// The regular file called name (Windows-1252) in directory: the exact name when it
// exists, else the first file, in the order of the names' bytes, whose name equals
// name without regard to the letter case of Windows-1252. No value when there is none.
[[nodiscard]] std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                                        std::string_view name);

}  // namespace aerotally
