#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frost {
namespace {

bool fail(std::string* error, const char* step) {
    if (error) *error = std::string(step) + ": " + std::strerror(errno);
    return false;
}

// Some file systems refuse to flush a folder; the rename has happened by then, so
// that only weakens durability and is not reported.
void flushFolder(const std::filesystem::path& folder, const AtomicFile::Io& io) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    io.fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::Io AtomicFile::Io::system() {
    return Io{
        [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
}

std::filesystem::path AtomicFile::temporaryPathFor(const std::filesystem::path& target) {
    std::filesystem::path staged = target;
    staged += ".tmp";
    return staged;
}

bool AtomicFile::replace(const std::filesystem::path& target, std::string_view contents,
                         std::string* error) const {
    const std::filesystem::path staged = temporaryPathFor(target);
    int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return fail(error, "create temporary file");

    auto abandon = [&](const char* step) {
        int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(staged.c_str());
        errno = saved;
        return fail(error, step);
    };

    const char* next = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = io_.write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return abandon("write temporary file");
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    if (io_.fsync(fd) != 0) return abandon("flush temporary file");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("close temporary file");
    if (io_.rename(staged.c_str(), target.c_str()) != 0) return abandon("rename over target");

    flushFolder(target.parent_path(), io_);
    return true;
}

}  // namespace frost
