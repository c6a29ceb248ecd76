/*
 * Ties the lock to an open descriptor of the folder: acquire() opens and locks it, release()
 * closes it, and -1 stands for no lock. A move takes the descriptor and leaves -1 behind, so one
 * object closes it.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace frost {

FolderLock::~FolderLock() {
    release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far has to go first, or its descriptor would be lost and that folder
        // stay locked.
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::Result FolderLock::acquire(const std::filesystem::path& folder, std::string* reason) {
    // flock treats two descriptors of one folder as rivals, so taking the same folder again would
    // otherwise end in InUse. A failed call therefore leaves no lock at all.
    release();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (reason) *reason = std::string("cannot open the folder: ") + std::strerror(errno);
        return Result::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Kept because close may change errno, which still has to tell InUse from Failed.
        int saved = errno;
        ::close(fd);
        if (saved == EWOULDBLOCK) return Result::InUse;
        if (reason) *reason = std::string("cannot lock the folder: ") + std::strerror(saved);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

bool FolderLock::covers(const std::filesystem::path& folder) const {
    if (fd_ < 0) return false;
    struct stat locked {
    }, now{};
    if (::fstat(fd_, &locked) != 0 || ::stat(folder.empty() ? "." : folder.c_str(), &now) != 0)
        return false;
    // Device and inode together identify the folder. The open descriptor keeps the old inode in
    // use, so a new folder of the same name cannot share its number.
    return locked.st_dev == now.st_dev && locked.st_ino == now.st_ino;
}

}  // namespace frost
