/*
 * Names cached mesh files by a 64-bit key and limits how many stay in the folder. fileFor() writes
 * the name pattern that isMeshFile() later recognises, so the two have to change together.
 * touchAndPrune() uses a file's write time as its time of last use, which saves keeping an index
 * beside the files.
 */
#include "engine/navigation/NavMeshCacheFolder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace frost {

namespace {

constexpr size_t kNameLength = sizeof("navmesh-0123456789abcdef.bin") - 1;

bool isMeshFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    const std::string name = entry.path().filename().string();
    if (name.size() != kNameLength || name.rfind("navmesh-", 0) != 0 ||
        name.compare(name.size() - 4, 4, ".bin") != 0)
        return false;
    // The length check leaves exactly 16 characters here: 28 in all, less 8 for "navmesh-" and 4
    // for ".bin".
    return std::all_of(name.begin() + 8, name.end() - 4,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::filesystem::path NavMeshCacheFolder::fileFor(uint64_t key) const {
    char name[40];
    // Zero padding keeps every name at the length isMeshFile() expects: key 0x2a gives
    // navmesh-000000000000002a.bin.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return folder_ / name;
}

void NavMeshCacheFolder::touchAndPrune(const std::filesystem::path& file, size_t keep) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    struct Entry {
        fs::path path;
        fs::file_time_type used;
    };
    std::vector<Entry> files;
    // Constructing the iterator resets ec, so a failed touch above does not stop the listing.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isMeshFile(*it)) continue;
        std::error_code timeError;
        fs::file_time_type used = it->last_write_time(timeError);
        if (timeError) continue;
        files.push_back({it->path(), used});
    }
    if (files.size() <= keep) return;
    // The one in use goes first whatever its clock says (a coarse or set-back clock).
    std::sort(files.begin(), files.end(), [&](const Entry& a, const Entry& b) {
        bool aInUse = a.path == file, bInUse = b.path == file;
        if (aInUse != bInUse) return aInUse;
        return a.used > b.used;
    });
    // With keep at 8 and ten files, indices 8 and 9 are removed.
    for (size_t i = keep; i < files.size(); ++i) {
        std::error_code removeError;
        if (!fs::remove(files[i].path, removeError) || removeError)
            log::warning("Navigation: could not remove the old mesh " + files[i].path.string());
    }
}

}  // namespace frost
