#include "game/ui/menu/MenuScript.h"

#include "engine/platform/DataFolder.h"
#include "game/persistence/SaveFileEnvelope.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/TextSplit.h"
#include "game/ui/menu/SettingsFile.h"
#include "game/ui/menu/SettingsValues.h"

#include <algorithm>
#include <optional>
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

// Reads a data-folder file whole. Missing: empty optional; anything else that keeps
// it from being read is thrown.
std::optional<std::string> ReadDataFile(const std::filesystem::path& path) {
    SaveFileStore::ReadResult read = SaveFileStore::Read(path);
    switch (read.status) {
        case SaveFileStore::ReadStatus::Read: return std::move(read.bytes);
        case SaveFileStore::ReadStatus::Missing: return std::nullopt;
        default: throw std::runtime_error(path.filename().string() + ": " + read.reason);
    }
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::string error;
    if (!SaveFileStore::Replace(path, bytes, &error)) throw std::runtime_error(error);
}

std::string Decrypt(const std::string& bytes, const std::filesystem::path& path) {
    std::optional<std::string> text = SaveFileEnvelope::Open(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), state().crypto);
    if (!text) throw std::runtime_error("cannot decrypt " + path.filename().string());
    return std::string(TextSplit::SkipByteOrderMark(*text));
}

// Our save texts are printable ASCII lines.
bool IsSaveText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return (u >= 0x20 && u < 0x7F) || c == '\n' || c == '\r' || c == '\t';
    });
}

// A file that fails to load gives empty data, as if there were none; the store keeps
// its bytes aside before the next save replaces it, and never saves over a file that
// is there but could not be read.
template <typename Data>
Data LoadEncrypted(const char* name) {
    try {
        std::filesystem::path path = frost::DataFolder::file(name);
        SaveFileStore::ReadResult read = SaveFileStore::Read(path);
        switch (read.status) {
            case SaveFileStore::ReadStatus::Missing: return Data();
            case SaveFileStore::ReadStatus::Unreadable:
                SaveFileStore::CannotRead(path, read.reason);
                return Data();
            case SaveFileStore::ReadStatus::TooLarge:
                SaveFileStore::LoadFailed(path, read.reason);
                return Data();
            case SaveFileStore::ReadStatus::Read: break;
        }
        std::optional<std::string> text;
        try {
            text = Decrypt(read.bytes, path);
        } catch (...) {
            SaveFileStore::LoadFailed(path, read.bytes.empty() ? "the file is empty"
                                                               : "it does not decrypt");
            return Data();
        }
        // Another key's file can pass the padding check by chance (about one in
        // sixteen); what it gives is no text our saves ever hold.
        if (text && !IsSaveText(*text)) {
            SaveFileStore::LoadFailed(path, "it does not decrypt");
            return Data();
        }
        SaveFileStore::LoadedWell(path);
        if (TextSplit::IsNullOrWhiteSpace(*text)) return Data();
        return Data(TextSplit::Split(*text, '\n'));
    } catch (...) {
        return Data();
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
        std::optional<std::string> text = ReadDataFile(frost::DataFolder::file(CONFIG_FILE));
        if (text && SettingsFile::Apply(*text, settings)) return true;
    } catch (...) {
    }
    try {
        settings.SetSwapWeaponOnPickup(true);
    } catch (...) {
    }
    return false;
}

void MenuScript::SaveSettingsFile() {
    try {
        ReplaceFile(frost::DataFolder::file(CONFIG_FILE), SettingsFile::Build(GetSettingsAccess()));
    } catch (...) {
    }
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
    std::optional<std::string> bytes = ReadDataFile(path);
    if (!bytes) throw std::runtime_error("no file " + path.filename().string());
    return Decrypt(*bytes, path);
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
