/*
 * Narrows down what is at the path before reading it: first by name, then through the open
 * descriptor, then by reported size, and finally by counting the bytes that arrive. The first
 * check that fails decides the status. `bytes` is filled only for Read and left empty otherwise.
 */
#include "engine/platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frost {

BoundedFile::Status BoundedFile::read(const std::filesystem::path& path, size_t maxBytes,
                                      std::string& bytes, std::string& reason) {
    bytes.clear();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is a file, so nothing can exist below it.
        if (errno == ENOENT || errno == ENOTDIR) return Status::Missing;
        reason = std::strerror(errno);
        return Status::Unreadable;
    }
    if (S_ISDIR(info.st_mode)) return Status::Missing;
    // O_NONBLOCK keeps a planted pipe from hanging the start-up.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return Status::Missing;  // a link to nothing
        reason = std::strerror(errno);
        return Status::Unreadable;
    }
    // lstat did not follow links, so a link to a folder shows up only here. Asking the descriptor
    // also covers a path that was swapped since.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Status::Missing;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        reason = "not a regular file";
        return Status::Unreadable;
    }
    // Turns an oversized file away before any of it is read.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        reason = "larger than " + std::to_string(maxBytes) + " bytes";
        return Status::TooLarge;
    }
    // The size may change while reading; the cap holds whatever happens.
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            ::close(fd);
            bytes.clear();
            return Status::Unreadable;
        }
        if (n == 0) break;
        // Tested before appending, so `bytes` never outgrows the cap: with a cap of 20000, a first
        // read of 16384 is kept and a second of 4000 is refused.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            bytes.clear();
            reason = "larger than " + std::to_string(maxBytes) + " bytes";
            return Status::TooLarge;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return Status::Read;
}

}  // namespace frost
