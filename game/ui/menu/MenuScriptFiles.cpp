#include "game/ui/menu/MenuScript.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "game/persistence/SaveFileEnvelope.h"
#include "game/persistence/TextSplit.h"
#include "game/ui/menu/SettingsFile.h"
#include "game/ui/menu/SettingsValues.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace VELKT::UI::Menu {
namespace {

struct State {
    SettingsValues builtInSettings;
    ISettingsAccess* settings = &builtInSettings;
    SaveFileCrypto crypto = SaveFileCrypto::Shipped();
};

State& state() {
    static State s;
    return s;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.filename().string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.filename().string());
    return bytes;
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::string error;
    if (!frost::AtomicFile().replace(path, bytes, &error)) throw std::runtime_error(error);
}

template <typename Data>
Data LoadEncrypted(const char* name) {
    try {
        std::filesystem::path path = frost::DataFolder::file(name);
        if (!FileExists(path)) return Data();
        std::string text = MenuScript::GetDecryptedString(path);
        if (TextSplit::IsNullOrWhiteSpace(text)) return Data();
        return Data(TextSplit::Split(text, '\n'));
    } catch (...) {
        return Data();  // damaged or unreadable: start afresh, the file stays until the next save
    }
}

void SaveEncryptedQuietly(const std::string& text, const char* name) {
    try {
        MenuScript::SaveEncrypted(text, frost::DataFolder::file(name));
    } catch (...) {
        // The data stays in memory and is written again at the next save moment.
    }
}

}  // namespace

bool MenuScript::LoadSettingsFile() {
    ISettingsAccess& settings = GetSettingsAccess();
    try {
        std::filesystem::path path = frost::DataFolder::file(CONFIG_FILE);
        if (FileExists(path) && SettingsFile::Apply(ReadWholeFile(path), settings)) return true;
    } catch (...) {
    }
    try {
        settings.SetSwapWeaponOnPickup(true);
    } catch (...) {
    }
    return false;
}

bool MenuScript::SaveSettingsFile() {
    try {
        ReplaceFile(frost::DataFolder::file(CONFIG_FILE), SettingsFile::Build(GetSettingsAccess()));
        return true;
    } catch (const std::exception& e) {
        frost::log::warning(std::string("Settings not saved: ") + e.what());
    } catch (...) {
        frost::log::warning("Settings not saved");
    }
    return false;
}

SaveData MenuScript::LoadRecordsFile() {
    return LoadEncrypted<SaveData>(RECORDS_FILE);
}

void MenuScript::SaveRecordsFile(const SaveData& data) {
    SaveEncryptedQuietly(data.ToString(), RECORDS_FILE);
}

UpgradesData MenuScript::LoadUpgradesFile() {
    return LoadEncrypted<UpgradesData>(UPGRADES_FILE);
}

void MenuScript::SaveUpgradesFile(const UpgradesData& data) {
    SaveEncryptedQuietly(data.ToString(), UPGRADES_FILE);
}

std::string MenuScript::GetDecryptedString(const std::filesystem::path& path) {
    std::string bytes = ReadWholeFile(path);
    std::optional<std::string> text = SaveFileEnvelope::Open(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), state().crypto);
    if (!text) throw std::runtime_error("cannot decrypt " + path.filename().string());
    return std::string(TextSplit::SkipByteOrderMark(*text));
}

void MenuScript::SaveEncrypted(std::string_view data, const std::filesystem::path& filePath) {
    if (TextSplit::IsNullOrWhiteSpace(data)) return;
    std::optional<std::vector<uint8_t>> sealed = SaveFileEnvelope::Seal(data, state().crypto);
    if (!sealed) throw std::runtime_error("cannot encrypt " + filePath.filename().string());
    ReplaceFile(filePath,
                std::string_view(reinterpret_cast<const char*>(sealed->data()), sealed->size()));
}

void MenuScript::SetSettingsAccess(ISettingsAccess* settings) {
    State& s = state();
    s.settings = settings ? settings : &s.builtInSettings;
}

ISettingsAccess& MenuScript::GetSettingsAccess() {
    return *state().settings;
}

void MenuScript::SetSaveFileCrypto(const SaveFileCrypto& crypto) {
    state().crypto = crypto;
}

}  // namespace VELKT::UI::Menu
