// Replaces a file so that readers (and a crash at any moment) see either the old
// content or the new one, never a mix: write a temporary file in the same folder,
// flush it to the disk, rename it over the target, flush the folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

class AtomicFile {
  public:
    // The system calls used, replaceable so tests can make any step fail.
    struct Io {
        std::function<ssize_t(int fd, const void* data, size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(const char* from, const char* to)> rename;

        static Io system();
    };

    AtomicFile() : AtomicFile(Io::system()) {}
    explicit AtomicFile(Io io) : io_(std::move(io)) {}

    // True when `target` now holds `contents`. On false the target is untouched, no
    // temporary file is left and `error` (when given) says which step failed.
    bool replace(const std::filesystem::path& target, std::string_view contents,
                 std::string* error = nullptr) const;

    // replace() stages the new content in a file of its own next to the target, named
    // the target's name + ".tmp-" + six random characters, so two processes saving the
    // same file never write into each other's staging file.
    static std::vector<std::filesystem::path> temporariesOf(const std::filesystem::path& target);
    // Removes what saves killed half-way left behind: the staging files above and the
    // single "NAME.tmp" of older versions (files and links only, never a folder). Only
    // safe while no other process may be saving into the folder.
    static void removeStaleTemporaries(const std::filesystem::path& target);

  private:
    Io io_;
};

}  // namespace frost
