/*
 * Saves a file by staging the new content beside the target and renaming it into place once it is
 * on the disk. Every failure after the staging file exists goes through one clean-up path that
 * closes and deletes it. Apart from that, temporariesOf() recognises leftovers by name and
 * removeStaleTemporaries() deletes them.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace frost {
namespace {

// Reads errno, so nothing that could change it may run between the failed call and this one.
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

namespace {

bool isTemporaryOf(const std::string& name, const std::string& target) {
    const std::string prefix = target + ".tmp";
    if (name == prefix) return true;
    // The 7 is the dash plus six characters: for target "save" the prefix has 8, so
    // "save.tmp-a1B2c3" fits with 15. The six characters themselves are not checked.
    return name.size() == prefix.size() + 7 && name.compare(0, prefix.size(), prefix) == 0 &&
           name[prefix.size()] == '-';
}

}  // namespace

std::vector<std::filesystem::path> AtomicFile::temporariesOf(const std::filesystem::path& target) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string name = target.filename().string();
    // The error-code forms do not throw for a folder that cannot be read; the scan ends with what
    // it has found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (isTemporaryOf(it->path().filename().string(), name)) found.push_back(it->path());
    }
    return found;
}

void AtomicFile::removeStaleTemporaries(const std::filesystem::path& target) {
    for (const std::filesystem::path& stale : temporariesOf(target)) {
        std::error_code ec;
        // Looks at the link itself, so a link to a folder is removed as a link and its folder
        // stays.
        std::filesystem::file_status status = std::filesystem::symlink_status(stale, ec);
        if (ec || std::filesystem::is_directory(status)) continue;
        std::filesystem::remove(stale, ec);
    }
}

bool AtomicFile::replace(const std::filesystem::path& target, std::string_view contents,
                         std::string* error) const {
    // The same folder means the same file system, which rename needs. mkostemp writes the real
    // name over the X's, so `pattern` is read again afterwards.
    std::string pattern = target.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "create temporary file");
    const std::filesystem::path staged = pattern;

    auto abandon = [&](const char* step) {
        // close and unlink may overwrite errno, which fail() still has to report.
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
            // A write of zero bytes sets no errno, so one is supplied for the message.
            if (written == 0) errno = EIO;
            return abandon("write temporary file");
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    // Flushed before the rename; otherwise a crash could leave the target's name on content that
    // never reached the disk.
    if (io_.fsync(fd) != 0) return abandon("flush temporary file");
    int closed = ::close(fd);
    // Cleared even when close failed, so that abandon() does not close a number that may already
    // belong to another file.
    fd = -1;
    if (closed != 0) return abandon("close temporary file");
    if (io_.rename(staged.c_str(), target.c_str()) != 0) return abandon("rename over target");

    flushFolder(target.parent_path(), io_);
    return true;
}

}  // namespace frost
