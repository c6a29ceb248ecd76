// Reads a small file whole, refusing anything larger than a cap, so a damaged or
// planted file (a sparse file of gigabytes) cannot run the game out of memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace frost {

class BoundedFile {
  public:
    enum class Status {
        Read,        // `bytes` holds the whole file
        Missing,     // nothing there (or a folder, which no reader can use)
        Unreadable,  // something is there but cannot be opened or read
        TooLarge,    // more than `maxBytes`
    };

    // `reason` says what failed for the last two.
    static Status read(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                       std::string& reason);
};

}  // namespace frost
