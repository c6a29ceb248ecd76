// A folder of cached navigation meshes, kept to the few most recently used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace frost {

// Each build lives in "navmesh-<key>.bin". A level whose geometry or settings
// change gets a new key, so without pruning every old build stays for ever.
class NavMeshCacheFolder {
  public:
    // The shipped levels with room to spare for a few edited ones.
    static constexpr size_t kKeep = 8;

    explicit NavMeshCacheFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileFor(uint64_t key) const;
    // Marks `file` as just used, then removes the least recently used mesh
    // files beyond `keep`. Files not named like a cached mesh are left alone.
    void touchAndPrune(const std::filesystem::path& file, size_t keep = kKeep) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace frost
