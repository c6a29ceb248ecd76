// The menu controller. For now: its save-file operations, which use nothing else of
// the menu; the records and upgrades files are SaveFiles' (the level uses those
// directly). All three files live in the data folder under bare names:
//   "config"    settings, plain text (SettingsFile)
//   "records"   statistics and level records (SaveData), encrypted
//   "upgrades"  cookies and upgrade levels (UpgradesData), encrypted
// Loads never fail: a missing or damaged file gives empty data. Saves replace the
// file atomically and swallow failures; the old file then stays as it was. Every
// read and save goes through SaveFileStore, which keeps damaged files aside, never
// saves over an unreadable one and tells each failing save once.
#pragma once

#include "game/persistence/SaveData.h"
#include "game/persistence/SaveFileCrypto.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/UpgradesData.h"
#include "game/ui/menu/ISettingsAccess.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace VELKT::UI::Menu {

class MenuScript {
  public:
    static constexpr const char* CONFIG_FILE = "config";
    static constexpr const char* RECORDS_FILE = SaveFiles::RECORDS_FILE;
    static constexpr const char* UPGRADES_FILE = SaveFiles::UPGRADES_FILE;

    // True when a settings file with at least seven lines was read and applied. On
    // false (missing, short or failing file) swapWeaponOnPickup becomes true and the
    // caller applies the default graphics; settings applied before a failure stay.
    static bool LoadSettingsFile();
    static void SaveSettingsFile();

    static SaveData LoadRecordsFile();
    static void SaveRecordsFile(const SaveData& data);
    static UpgradesData LoadUpgradesFile();
    static void SaveUpgradesFile(const UpgradesData& data);

    // The envelope primitives. Errors are thrown (std::runtime_error) for the
    // operations above to swallow.
    static std::string GetDecryptedString(const std::filesystem::path& path);
    // Empty or white-space text leaves the file untouched.
    static void SaveEncrypted(std::string_view data, const std::filesystem::path& filePath);

    // Where the settings live; null restores the built-in stand-in values.
    static void SetSettingsAccess(ISettingsAccess* settings);
    static ISettingsAccess& GetSettingsAccess();
    // The key setting (content/config/persistence.json); the shipped one until set.
    static void SetSaveFileCrypto(const SaveFileCrypto& crypto);
};

}  // namespace VELKT::UI::Menu
