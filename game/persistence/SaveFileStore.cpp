/*
 * Reads and replaces files under one process-wide state. After a Read the caller reports what it
 * made of the content through LoadedWell, LoadFailed or CannotRead, and the next Replace of that
 * path acts on the note: it writes at once, sets the old bytes aside first, or refuses. Notes are
 * keyed by the path as given, so a load and its later save must spell it the same way. Read and
 * Replace both go through HoldFolder first, but only Replace is stopped when another process has
 * the folder.
 */
#include "game/persistence/SaveFileStore.h"

#include "engine/core/Log.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/FolderLock.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <system_error>

namespace VELKT {
namespace {

// A path without an entry in the notes is treated like None; Replace acts only on the other two
// values.
enum class Note { None, Damaged, Unreadable };

struct NoteEntry {
    Note note = Note::None;
    std::string reason;
};

struct State {
    frost::AtomicFile::Io io = frost::AtomicFile::Io::system();
    // The folder last tried. While it is empty, the next access asks for the lock.
    std::filesystem::path lockedFolder;
    frost::FolderLock lock;
    bool folderInUse = false;  // another process holds lockedFolder
    std::map<std::filesystem::path, NoteEntry> notes;
    // Paths whose failure is already logged; a later successful save does not take them out.
    std::set<std::filesystem::path> failed;
    std::vector<std::string> errors;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
State& state() {
    static State s;
    return s;
}

// A bare name such as "records" has an empty parent path; "." stands for it, so callers always get
// a folder they can lock or list.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

// The first access to a folder takes its lock and clears what killed saves left.
// False while another game process holds it.
bool HoldFolder(const std::filesystem::path& folder) {
    State& s = state();
    // A settled answer is reused. Once a folder was found in use, that stands until another folder
    // is accessed or Reset is called, even if the other process ends meanwhile.
    if (s.lockedFolder == folder && (s.folderInUse || s.lock.covers(folder))) return !s.folderInUse;
    s.lockedFolder = folder;
    s.folderInUse = false;
    std::string reason;
    switch (s.lock.acquire(folder, &reason)) {
        case frost::FolderLock::Result::Held:
            // Done only with the lock held, because a temporary could otherwise belong to a save
            // still running in another process.
            for (const char* name : {"config", "records", "upgrades"})
                frost::AtomicFile::removeStaleTemporaries(folder / name);
            return true;
        case frost::FolderLock::Result::InUse:
            s.folderInUse = true;
            frost::log::warning("Data folder " + folder.string() +
                                " is in use by another game process; this one runs without saving");
            return false;
        case frost::FolderLock::Result::Failed:
            // Nothing to protect yet (no folder): the save itself will say what fails.
            s.lockedFolder.clear();
            // True although no lock is held; the emptied lockedFolder makes the next access try
            // again.
            return true;
    }
    return true;
}

// UTC with fixed-width fields from year down to second, so comparing two stamps as text compares
// their times. Local time would step back when the clocks change and break that order.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Looks only at names that begin with this file's own prefix, so the kept copies of "records" do
// not count against those of "upgrades". An error while listing ends the scan, and the names found
// so far are pruned.
void PruneDamaged(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".damaged-";
    std::vector<std::filesystem::path> kept;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) kept.push_back(it->path());
    }
    std::sort(kept.begin(), kept.end());  // the time stamp sorts by age
    // With five names found, the first two go and three stay. A name leaves the list even if its
    // file cannot be removed, so the loop ends in any case.
    while (kept.size() > SaveFileStore::KEPT_DAMAGED_FILES) {
        std::filesystem::remove(kept.front(), ec);
        kept.erase(kept.begin());
    }
}

// Keeps the bytes of a file that failed to load under a name of its own. A hard link
// costs nothing and survives the replace; a copy does where links are not allowed.
bool KeepDamaged(const std::filesystem::path& path, const std::string& reason, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    std::filesystem::path aside;
    std::string base = path.filename().string() + ".damaged-" + Stamp();
    // The stamp counts whole seconds, so further files kept within the same second get "-1", "-2"
    // and so on.
    for (int n = 0;; ++n) {
        aside = FolderOf(path) / (n == 0 ? base : base + "-" + std::to_string(n));
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    if (::link(path.c_str(), aside.c_str()) != 0) {
        // Too large to copy: moving it is enough, the save writes a new one.
        if (std::filesystem::file_size(path, ec) > SaveFileStore::MAX_FILE_BYTES)
            std::filesystem::rename(path, aside, ec);
        else
            std::filesystem::copy_file(path, aside, ec);
        // Holds the result of the move or copy just tried. Returning false makes Replace stop
        // before it writes.
        if (ec) {
            error = "cannot keep the damaged file aside: " + ec.message();
            return false;
        }
    }
    frost::log::warning("Save file " + path.filename().string() + " could not be loaded (" +
                        reason + "); its old bytes are kept as " + aside.filename().string());
    // Runs after the new file is in place, so that one counts towards the limit too.
    PruneDamaged(path);
    return true;
}

// Returns false so that Replace can return the call directly. The caller's error text is set at
// every failure, but the log line and the SaveErrors entry come only from the first one for a
// path, when insert reports a new element.
bool Fail(const std::filesystem::path& path, const std::string& why, std::string* error) {
    State& s = state();
    if (error) *error = why;
    if (s.failed.insert(path).second) {
        std::string line = path.filename().string() + ": " + why;
        s.errors.push_back(line);
        frost::log::warning("Save failed: " + line);
    }
    return false;
}

}  // namespace

SaveFileStore::ReadResult SaveFileStore::Read(const std::filesystem::path& path) {
    // The result is ignored on purpose: reading goes on even when another process has the folder.
    // The call is here to take the lock before the first load.
    HoldFolder(FolderOf(path));
    ReadResult result;
    switch (frost::BoundedFile::read(path, MAX_FILE_BYTES, result.bytes, result.reason)) {
        case frost::BoundedFile::Status::Read:
            result.status = ReadStatus::Read;
            break;
        case frost::BoundedFile::Status::Missing:
            result.status = ReadStatus::Missing;
            break;
        case frost::BoundedFile::Status::Unreadable:
            result.status = ReadStatus::Unreadable;
            break;
        case frost::BoundedFile::Status::TooLarge:
            result.status = ReadStatus::TooLarge;
            break;
    }
    return result;
}

void SaveFileStore::LoadedWell(const std::filesystem::path& path) {
    // Drops an earlier note too, so the next Replace writes without setting anything aside.
    state().notes.erase(path);
}

void SaveFileStore::LoadFailed(const std::filesystem::path& path, const std::string& reason) {
    state().notes[path] = {Note::Damaged, reason};
}

void SaveFileStore::CannotRead(const std::filesystem::path& path, const std::string& reason) {
    NoteEntry& entry = state().notes[path];
    // A new entry starts as None, so the first call logs and repeated ones stay silent. The test
    // must come before the entry is overwritten below.
    if (entry.note != Note::Unreadable)
        frost::log::warning("Save file " + path.filename().string() + " cannot be read (" + reason +
                            "); it is not saved over while the game runs");
    entry = {Note::Unreadable, reason};
}

bool SaveFileStore::Replace(const std::filesystem::path& path, std::string_view bytes,
                            std::string* error) {
    State& s = state();
    if (!HoldFolder(FolderOf(path)))
        return Fail(path, "the data folder is in use by another game process", error);
    auto note = s.notes.find(path);
    if (note != s.notes.end() && note->second.note == Note::Unreadable)
        return Fail(path, "kept as it is: it could not be read (" + note->second.reason + ")",
                    error);
    if (note != s.notes.end() && note->second.note == Note::Damaged) {
        std::string why;
        if (!KeepDamaged(path, note->second.reason, why)) return Fail(path, why, error);
        // Erased only once the old bytes are kept: after a failure the note remains and the next
        // Replace tries again. Without the erase, every later save would set aside the file
        // written by the one before.
        s.notes.erase(note);
    }
    std::string why;
    if (!frost::AtomicFile(s.io).replace(path, bytes, &why)) return Fail(path, why, error);
    return true;
}

std::vector<std::string> SaveFileStore::SaveErrors() {
    return state().errors;
}

// Also puts the system calls back, undoing an earlier SetIo.
void SaveFileStore::Reset() {
    State& s = state();
    s.lock.release();
    s.lockedFolder.clear();
    s.folderInUse = false;
    s.notes.clear();
    s.failed.clear();
    s.errors.clear();
    s.io = frost::AtomicFile::Io::system();
}

void SaveFileStore::SetIo(const frost::AtomicFile::Io& io) {
    state().io = io;
}

}  // namespace VELKT
