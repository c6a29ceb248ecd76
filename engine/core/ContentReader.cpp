#include "engine/core/ContentReader.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace fs = std::filesystem;

namespace frost {
namespace {

struct State {
    std::mutex mutex;
    std::optional<fs::path> root;
};

State& state() {
    static State s;
    return s;
}

bool isContentFolder(const fs::path& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir / "scenes", ec);
}

fs::path findRoot() {
#ifdef __ANDROID__
    return {};  // asset names are relative to the APK's assets
#else
    if (const char* env = std::getenv("SNOWBALL_CONTENT_DIR"); env && *env) return env;
    if (fs::path installed = ContentReader::installedRoot(); isContentFolder(installed))
        return installed;
    return ContentReader::sourceRoot();
#endif
}

std::string openFailure(int error) {
    switch (error) {
        case ENOENT:
            return "no such file";
        case EACCES:
            return "permission denied";
        case EISDIR:
            return "is a folder";
        case 0:
            return "cannot open";
        default:
            return std::strerror(error);
    }
}

}  // namespace

fs::path ContentReader::root() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.root) s.root = findRoot();
    return *s.root;
}

fs::path ContentReader::path(const fs::path& relative) {
    return root() / relative;
}

void ContentReader::setRoot(fs::path root) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (root.empty())
        s.root.reset();
    else
        s.root = std::move(root);
}

fs::path ContentReader::installedRoot() {
#ifdef __ANDROID__
    return {};
#else
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().parent_path() / "share" / "snowball-siege";
#endif
}

fs::path ContentReader::sourceRoot() {
#ifdef FROST_SOURCE_CONTENT_DIR
    return FROST_SOURCE_CONTENT_DIR;
#else
    return {};
#endif
}

bool ContentReader::read(const fs::path& file, std::string& out, std::string& reason) {
    out.clear();
    errno = 0;
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) {
        reason = openFailure(errno);
        return false;
    }
    // A folder opens as a stream here (with a bogus size); its first read fails.
    Sint64 size = SDL_RWsize(stream);
    if (size > 0 && size <= static_cast<Sint64>(kMaxBytes)) out.reserve(static_cast<size_t>(size));
    char chunk[16384];
    bool failed = false;
    for (;;) {
        SDL_ClearError();
        errno = 0;
        size_t got = SDL_RWread(stream, chunk, 1, sizeof chunk);
        if (got == 0) {
            failed = *SDL_GetError() != '\0';
            break;
        }
        if (out.size() + got > kMaxBytes) {
            SDL_RWclose(stream);
            out.clear();
            reason = "too large";
            return false;
        }
        out.append(chunk, got);
    }
    int readErrno = errno;
    SDL_RWclose(stream);
    if (failed) {
        out.clear();
        reason = readErrno == EISDIR ? "is a folder" : "cannot read";
        return false;
    }
    return true;
}

std::optional<std::string> ContentReader::read(const fs::path& file) {
    std::string out, reason;
    if (!read(file, out, reason)) return std::nullopt;
    return out;
}

bool ContentReader::exists(const fs::path& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) return false;
    SDL_ClearError();
    char byte;
    size_t got = SDL_RWread(stream, &byte, 1, 1);
    bool ok = got == 1 || *SDL_GetError() == '\0';
    SDL_RWclose(stream);
    return ok;
}

}  // namespace frost
