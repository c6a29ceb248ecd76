/*
 * Finds the content and generated-file roots and reads whole files below them through SDL streams.
 * Each root is looked up on first use, kept in one mutex-guarded state and handed out as a copy,
 * until a setter replaces or clears it. Reading trusts neither the reported size nor a successful
 * open: a file counts as read only when its stream ends without an SDL error.
 */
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
    std::optional<fs::path> generated;
};

State& state() {
    static State s;
    return s;
}

// The "scenes" subfolder marks a real content folder. The error_code overload makes a missing or
// unreadable path answer false instead of throwing.
bool isContentFolder(const fs::path& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir / "scenes", ec);
}

fs::path findRoot() {
#ifdef __ANDROID__
    return {};  // asset names are relative to the APK's assets
#else
    // An override from the environment is taken as it is, without the "scenes" check, so a wrong
    // path shows up later as failed reads.
    if (const char* env = std::getenv("SNOWBALL_CONTENT_DIR"); env && *env) return env;
    if (fs::path installed = ContentReader::installedRoot(); isContentFolder(installed))
        return installed;
    return ContentReader::sourceRoot();
#endif
}

fs::path findGeneratedRoot() {
#ifdef __ANDROID__
    return {};
#else
    if (const char* env = std::getenv("SNOWBALL_GENERATED_DIR"); env && *env) return env;
    if (fs::path installed = ContentReader::installedRoot(); isContentFolder(installed))
        return installed;
    return ContentReader::buildRoot();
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
        // The open failed without setting errno, so there is no system message to give.
        case 0:
            return "cannot open";
        default:
            return std::strerror(error);
    }
}

// A root is looked for once per process, until replaced or forgotten (empty).
using Slot = std::optional<fs::path> State::*;

fs::path found(Slot slot, fs::path (*find)()) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The lookup runs with the lock held, and std::mutex is not recursive: a find function must
    // not call root() or generatedRoot(), or it would deadlock.
    if (!(s.*slot)) s.*slot = find();
    return *(s.*slot);
}

void replace(Slot slot, fs::path root) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (root.empty())
        (s.*slot).reset();
    else
        s.*slot = std::move(root);
}

}  // namespace

fs::path ContentReader::root() {
    return found(&State::root, findRoot);
}

fs::path ContentReader::path(const fs::path& relative) {
    return root() / relative;
}

void ContentReader::setRoot(fs::path root) {
    replace(&State::root, std::move(root));
}

fs::path ContentReader::generatedRoot() {
    return found(&State::generated, findGeneratedRoot);
}

fs::path ContentReader::generatedPath(const fs::path& relative) {
    return generatedRoot() / relative;
}

void ContentReader::setGeneratedRoot(fs::path root) {
    replace(&State::generated, std::move(root));
}

std::vector<std::string> ContentReader::index(const fs::path& folder, std::string& reason) {
    std::string text;
    std::vector<std::string> names;
    if (!read(folder / "index.txt", text, reason)) return names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline ends with the text: in "a.json\nb.json" the second search
        // finds nothing, end becomes 13, start 14, and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // "#" starts a comment only as the first visible character; "a#1.wav" is still a name.
        if (first == std::string::npos || line[first] == '#') continue;
        line.erase(0, first);
        // Names only: an index never reaches outside its folder.
        if (line.find('/') != std::string::npos || line.find('\\') != std::string::npos ||
            line == "." || line == "..")
            continue;
        names.push_back(std::move(line));
    }
    return names;
}

fs::path ContentReader::installedRoot() {
#ifdef __ANDROID__
    return {};
#else
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Drops the file name, then its folder: /opt/game/bin/app gives
    // /opt/game/share/snowball-siege.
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

fs::path ContentReader::buildRoot() {
#ifdef FROST_BUILD_DIR
    return FROST_BUILD_DIR;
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
    // The size is only a hint to save reallocations. It may be negative when unknown, or bogus, so
    // the limit is enforced on the bytes that arrive.
    if (size > 0 && size <= static_cast<Sint64>(kMaxBytes)) out.reserve(static_cast<size_t>(size));
    char chunk[16384];
    bool failed = false;
    for (;;) {
        // SDL_RWread returns 0 both at the end and on failure; clearing the old error first lets
        // the error string tell the two apart.
        SDL_ClearError();
        errno = 0;
        size_t got = SDL_RWread(stream, chunk, 1, sizeof chunk);
        if (got == 0) {
            failed = *SDL_GetError() != '\0';
            break;
        }
        // Checked before appending, so `out` never grows past the limit; a file of exactly
        // kMaxBytes still passes.
        if (out.size() + got > kMaxBytes) {
            SDL_RWclose(stream);
            out.clear();
            reason = "too large";
            return false;
        }
        out.append(chunk, got);
    }
    // Saved before closing the stream, which may change errno.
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
    // An empty file yields no byte but no error either, so it counts as present.
    bool ok = got == 1 || *SDL_GetError() == '\0';
    SDL_RWclose(stream);
    return ok;
}

}  // namespace frost
