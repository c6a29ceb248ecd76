// The encrypted "records" and "upgrades" files in the data folder, for the level
// and, under its own names, for the menu. Loads never fail: a missing or damaged
// file gives empty data. Saves replace the file atomically and swallow failures;
// the old file then stays as it was. Every read and save goes through
// SaveFileStore, which keeps damaged files aside, never saves over an unreadable
// one and tells each failing save once.
#pragma once

#include "game/persistence/SaveData.h"
#include "game/persistence/SaveFileCrypto.h"
#include "game/persistence/UpgradesData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VELKT {

class SaveFiles {
  public:
    static constexpr const char* RECORDS_FILE = "records";
    static constexpr const char* UPGRADES_FILE = "upgrades";

    static SaveData LoadRecordsFile();
    static void SaveRecordsFile(const SaveData& data);
    static UpgradesData LoadUpgradesFile();
    static void SaveUpgradesFile(const UpgradesData& data);

    // The envelope primitives. Errors are thrown (std::runtime_error) for the
    // operations above to swallow.
    static std::string GetDecryptedString(const std::filesystem::path& path);
    // Empty or white-space text leaves the file untouched.
    static void SaveEncrypted(std::string_view data, const std::filesystem::path& filePath);

    // A data-folder file read whole: none when it is missing; anything else that
    // keeps it from being read is thrown.
    static std::optional<std::string> ReadDataFile(const std::filesystem::path& path);
    // Replaces the file atomically; thrown when it was not written.
    static void ReplaceDataFile(const std::filesystem::path& path, std::string_view bytes);

    // The key setting (content/config/persistence.json); the shipped one until set.
    static void SetSaveFileCrypto(const SaveFileCrypto& crypto);
};

}  // namespace VELKT
