// Any "upgrades" text: no crash, the written text reads back to itself, and the
// gameplay values can be derived from whatever levels it holds.
#include "game/persistence/GameModificationUpgrades.h"
#include "game/persistence/TextSplit.h"
#include "game/persistence/UpgradesData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using VELKT::TextSplit;
using VELKT::UpgradesData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    UpgradesData read(TextSplit::Split(text, '\n'));
    std::string written = read.ToString();
    if (UpgradesData(TextSplit::Split(written, '\n')).ToString() != written) std::abort();

    for (int32_t kind = -1; kind <= UpgradesData::KIND_COUNT; ++kind) read.IncreaseUpgrade(kind);
    (void)read.TotalUpgrades();
    VELKT::GameModificationUpgrades mods(read);
    (void)mods.ShotgunBalls();
    return 0;
}
