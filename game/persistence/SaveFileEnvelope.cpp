/*
 * Pads a text to whole cipher blocks before encrypting it, and cuts the padding off again after
 * decrypting, with the cipher taken from the crypto object passed in.
 */
#include "game/persistence/SaveFileEnvelope.h"

#include <random>

namespace VELKT {
namespace {

constexpr size_t kBlock = frost::Aes128Cbc::kBlockSize;

}  // namespace

std::optional<std::vector<uint8_t>> SaveFileEnvelope::Seal(std::string_view text,
                                                           const SaveFileCrypto& crypto) {
    // Runs from 1 to 16, never 0: 20 bytes of text give 12, and 16 bytes give 16, so there is a
    // length byte to read back even when the text fills its blocks.
    const size_t fill = kBlock - text.size() % kBlock;
    std::vector<uint8_t> padded(text.begin(), text.end());
    std::random_device random;
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = 1; i < fill; ++i) padded.push_back(static_cast<uint8_t>(byte(random)));
    padded.push_back(static_cast<uint8_t>(fill));
    return crypto.Cipher().encrypt(padded);
}

std::optional<std::string> SaveFileEnvelope::Open(std::span<const uint8_t> file,
                                                  const SaveFileCrypto& crypto) {
    if (file.empty() || file.size() % kBlock != 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> plain = crypto.Cipher().decrypt(file);
    if (!plain) return std::nullopt;
    const size_t fill = plain->back();
    // Keeps the cut below within one block.
    if (fill < 1 || fill > kBlock) return std::nullopt;
    return std::string(plain->begin(), plain->end() - static_cast<std::ptrdiff_t>(fill));
}

}  // namespace VELKT
