// The AES key and IV of the "records" and "upgrades" files. A setting with a
// shipped default: every build must keep reading files written by earlier ones,
// so the default never changes. Never log or print these bytes.
#pragma once

#include "engine/platform/Aes128Cbc.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace VELKT {

class SaveFileCrypto {
  public:
    frost::Aes128Cbc::Key key{};
    frost::Aes128Cbc::Iv iv{};

    static SaveFileCrypto Shipped();

    // Reads {"saveFileKey": "<32 hex digits>", "saveFileIv": "<32 hex digits>"}; a
    // missing member keeps the shipped value. On a bad setting: one log line that
    // names the problem (never the value) and an empty result.
    static std::optional<SaveFileCrypto> FromJson(std::string_view text);
    // The setting file's values, or the shipped ones when it is missing or bad.
    static SaveFileCrypto FromFileOrShipped(const std::filesystem::path& file);

    frost::Aes128Cbc Cipher() const { return frost::Aes128Cbc(key, iv); }

    bool operator==(const SaveFileCrypto&) const = default;
};

}  // namespace VELKT
