/*
 * Carries the settings between their text file and the current ISettingsAccess object, and passes
 * the encrypted saves, their envelope and their key setting straight on to SaveFiles. Both
 * settings operations fetch the object when they are called, so they use whichever one
 * SetSettingsAccess installed last. Their failures end here as a false return.
 */
#include "game/ui/menu/MenuScript.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/ui/menu/SettingsFile.h"
#include "game/ui/menu/SettingsValues.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace VELKT::UI::Menu {
namespace {

// The pointer starts at this object's own member, so a copy would still point into the State it
// came from. Use it by reference.
struct State {
    SettingsValues builtInSettings;
    ISettingsAccess* settings = &builtInSettings;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool MenuScript::LoadSettingsFile() {
    ISettingsAccess& settings = GetSettingsAccess();
    try {
        std::optional<std::string> text =
            SaveFiles::ReadDataFile(frost::DataFolder::file(CONFIG_FILE));
        if (text && SettingsFile::Apply(*text, settings)) return true;
    } catch (...) {
    }
    try {
        // This setter has its own guard, so a throw here still ends in the false return.
        settings.SetSwapWeaponOnPickup(true);
    } catch (...) {
    }
    return false;
}

bool MenuScript::SaveSettingsFile() {
    try {
        // The text is built before the replacing call starts, so a getter that throws leaves the
        // file untouched.
        SaveFiles::ReplaceDataFile(frost::DataFolder::file(CONFIG_FILE),
                                   SettingsFile::Build(GetSettingsAccess()));
        return true;
    } catch (...) {
        // The save-file store has told it, once per run.
    }
    return false;
}

SaveData MenuScript::LoadRecordsFile() {
    return SaveFiles::LoadRecordsFile();
}

void MenuScript::SaveRecordsFile(const SaveData& data) {
    SaveFiles::SaveRecordsFile(data);
}

UpgradesData MenuScript::LoadUpgradesFile() {
    return SaveFiles::LoadUpgradesFile();
}

void MenuScript::SaveUpgradesFile(const UpgradesData& data) {
    SaveFiles::SaveUpgradesFile(data);
}

std::string MenuScript::GetDecryptedString(const std::filesystem::path& path) {
    return SaveFiles::GetDecryptedString(path);
}

void MenuScript::SaveEncrypted(std::string_view data, const std::filesystem::path& filePath) {
    SaveFiles::SaveEncrypted(data, filePath);
}

void MenuScript::SetSettingsAccess(ISettingsAccess* settings) {
    State& s = state();
    // The object is not owned: it must stay alive until another one, or null, is set.
    s.settings = settings ? settings : &s.builtInSettings;
}

ISettingsAccess& MenuScript::GetSettingsAccess() {
    return *state().settings;
}

void MenuScript::SetSaveFileCrypto(const SaveFileCrypto& crypto) {
    SaveFiles::SetSaveFileCrypto(crypto);
}

}  // namespace VELKT::UI::Menu
