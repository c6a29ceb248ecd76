#include "game/persistence/SaveFiles.h"

#include "engine/platform/DataFolder.h"
#include "game/persistence/SaveFileEnvelope.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/TextSplit.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

namespace VELKT {
namespace {

SaveFileCrypto& crypto() {
    static SaveFileCrypto c = SaveFileCrypto::Shipped();
    return c;
}

std::string Decrypt(const std::string& bytes, const std::filesystem::path& path) {
    std::optional<std::string> text = SaveFileEnvelope::Open(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), crypto());
    if (!text) throw std::runtime_error("cannot decrypt " + path.filename().string());
    return std::string(TextSplit::SkipByteOrderMark(*text));
}

// A file that fails to load gives empty data, as if there were none; the store keeps
// its bytes aside before the next save replaces it, and never saves over a file that
// is there but could not be read.
// Our save texts are printable ASCII lines.
bool IsSaveText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return (u >= 0x20 && u < 0x7F) || c == '\n' || c == '\r' || c == '\t';
    });
}

template <typename Data>
Data LoadEncrypted(const char* name) {
    try {
        std::filesystem::path path = frost::DataFolder::file(name);
        SaveFileStore::ReadResult read = SaveFileStore::Read(path);
        switch (read.status) {
            case SaveFileStore::ReadStatus::Missing:
                return Data();
            case SaveFileStore::ReadStatus::Unreadable:
                SaveFileStore::CannotRead(path, read.reason);
                return Data();
            case SaveFileStore::ReadStatus::TooLarge:
                SaveFileStore::LoadFailed(path, read.reason);
                return Data();
            case SaveFileStore::ReadStatus::Read:
                break;
        }
        std::optional<std::string> text;
        try {
            text = Decrypt(read.bytes, path);
        } catch (...) {
            SaveFileStore::LoadFailed(
                path, read.bytes.empty() ? "the file is empty" : "it does not decrypt");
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
        SaveFiles::SaveEncrypted(text, frost::DataFolder::file(name));
    } catch (...) {
        // The data stays in memory and is written again at the next save moment.
    }
}

}  // namespace

SaveData SaveFiles::LoadRecordsFile() {
    return LoadEncrypted<SaveData>(RECORDS_FILE);
}

void SaveFiles::SaveRecordsFile(const SaveData& data) {
    SaveEncryptedQuietly(data.ToString(), RECORDS_FILE);
}

UpgradesData SaveFiles::LoadUpgradesFile() {
    return LoadEncrypted<UpgradesData>(UPGRADES_FILE);
}

void SaveFiles::SaveUpgradesFile(const UpgradesData& data) {
    SaveEncryptedQuietly(data.ToString(), UPGRADES_FILE);
}

std::string SaveFiles::GetDecryptedString(const std::filesystem::path& path) {
    std::optional<std::string> bytes = ReadDataFile(path);
    if (!bytes) throw std::runtime_error("no file " + path.filename().string());
    return Decrypt(*bytes, path);
}

void SaveFiles::SaveEncrypted(std::string_view data, const std::filesystem::path& filePath) {
    if (TextSplit::IsNullOrWhiteSpace(data)) return;
    std::optional<std::vector<uint8_t>> sealed = SaveFileEnvelope::Seal(data, crypto());
    if (!sealed) throw std::runtime_error("cannot encrypt " + filePath.filename().string());
    ReplaceDataFile(
        filePath, std::string_view(reinterpret_cast<const char*>(sealed->data()), sealed->size()));
}

std::optional<std::string> SaveFiles::ReadDataFile(const std::filesystem::path& path) {
    SaveFileStore::ReadResult read = SaveFileStore::Read(path);
    switch (read.status) {
        case SaveFileStore::ReadStatus::Read:
            return std::move(read.bytes);
        case SaveFileStore::ReadStatus::Missing:
            return std::nullopt;
        default:
            throw std::runtime_error(path.filename().string() + ": " + read.reason);
    }
}

void SaveFiles::ReplaceDataFile(const std::filesystem::path& path, std::string_view bytes) {
    std::string error;
    if (!SaveFileStore::Replace(path, bytes, &error)) throw std::runtime_error(error);
}

void SaveFiles::SetSaveFileCrypto(const SaveFileCrypto& c) {
    crypto() = c;
}

}  // namespace VELKT
