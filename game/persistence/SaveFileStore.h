// How the game's files in the data folder are read and replaced so that nothing
// saved is ever lost:
// - reads are capped (MAX_FILE_BYTES) so a planted or damaged file cannot exhaust memory;
// - a file that failed to load keeps its old bytes beside it ("records.damaged-<time>",
//   the last few kept) before the first save replaces it, with one log line;
// - a file that exists but could not be read is never saved over in this run;
// - one game process per data folder: the first holds an advisory lock on the folder,
//   a second one says so and runs without saving;
// - each failing file is logged once per run and listed in SaveErrors().
// Main thread only, like every caller.
#pragma once

#include "engine/platform/AtomicFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace VELKT {

class SaveFileStore {
  public:
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;  // real files are a few kilobytes
    static constexpr size_t KEPT_DAMAGED_FILES = 3;

    enum class ReadStatus { Read, Missing, Unreadable, TooLarge };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;
        std::string reason;  // for Unreadable and TooLarge
    };

    static ReadResult Read(const std::filesystem::path& path);

    // What a load made of a file, for the next Replace of it.
    static void LoadedWell(const std::filesystem::path& path);
    static void LoadFailed(const std::filesystem::path& path, const std::string& reason);
    static void CannotRead(const std::filesystem::path& path, const std::string& reason);

    // Replaces the file atomically. False when it was not written; `error` then says why.
    static bool Replace(const std::filesystem::path& path, std::string_view bytes,
                        std::string* error = nullptr);

    // "records: <reason>" once per file that failed to save in this run, in order.
    static std::vector<std::string> SaveErrors();

    // Forgets notes, errors and the lock, as a new process would start (tests, tools).
    static void Reset();
    // The system calls Replace uses; tests make steps fail with it.
    static void SetIo(const frost::AtomicFile::Io& io);
};

}  // namespace VELKT
