// The envelope of the "records" and "upgrades" files: the text, ISO 10126 padded
// (random fill, last byte = fill length 1..16), encrypted with AES-128-CBC. The file
// is the ciphertext alone: no header, no IV, no checksum.
#pragma once

#include "game/persistence/SaveFileCrypto.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VELKT {

class SaveFileEnvelope {
  public:
    // Always a whole number of blocks and at least one: 16 bytes of text give 32.
    // Empty optional only if the cipher itself fails.
    static std::optional<std::vector<uint8_t>> Seal(std::string_view text,
                                                    const SaveFileCrypto& crypto);
    // The text, or empty optional when the length is not a positive whole number of
    // blocks or the last block does not end in a valid fill length (wrong key, damage).
    static std::optional<std::string> Open(std::span<const uint8_t> file,
                                           const SaveFileCrypto& crypto);
};

}  // namespace VELKT
