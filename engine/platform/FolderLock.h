// An advisory lock on a folder, held while the object lives: one game process per
// data folder. Other processes (and other FolderLocks in this one) cannot take it
// until it is released; a process that dies releases it with its descriptors.
#pragma once

#include <filesystem>
#include <string>

namespace frost {

class FolderLock {
  public:
    enum class Result { Held, InUse, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting. InUse when someone else holds it; Failed (with
    // the reason) when the folder cannot be opened or locked at all.
    Result acquire(const std::filesystem::path& folder, std::string* reason = nullptr);
    void release();

    bool held() const { return fd_ >= 0; }
    // True while the locked folder is still the one at `folder` (not removed and
    // made anew under the same name).
    bool covers(const std::filesystem::path& folder) const;

  private:
    int fd_ = -1;
};

}  // namespace frost
