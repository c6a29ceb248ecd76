// Any file bytes: opening never crashes and what opens parses; any text sealed
// opens again to the same text.
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveFileEnvelope.h"
#include "game/persistence/TextSplit.h"
#include "game/persistence/UpgradesData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace VELKT;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and shared by the later ones, so sealing and opening use the same
    // crypto.
    static const SaveFileCrypto crypto = SaveFileCrypto::Shipped();
    std::optional<std::string> text = SaveFileEnvelope::Open(std::span(data, size), crypto);
    if (text) {
        std::vector<std::string> lines =
            TextSplit::Split(TextSplit::SkipByteOrderMark(*text), '\n');
        (void)SaveData(lines).ToString();
        (void)UpgradesData(lines).ToString();
    }

    std::string_view plain(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<uint8_t>> sealed = SaveFileEnvelope::Seal(plain, crypto);
    // Sealed size has to be a multiple of 16 and larger than the text: 0 bytes need at least 16,
    // 15 also 16, and 16 already need 32.
    if (!sealed || sealed->size() % 16 != 0 || sealed->size() <= size) std::abort();
    // A failed open compares unequal too, even for an empty text.
    if (SaveFileEnvelope::Open(*sealed, crypto) != std::optional<std::string>(plain)) std::abort();
    return 0;
}
