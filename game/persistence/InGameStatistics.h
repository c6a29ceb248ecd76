// The counters of one game, filled by the level controller while the game runs and
// handed whole to SaveData::AddStatistics and the achievement check at game over.
#pragma once

#include <cstdint>

namespace VELKT {

struct InGameStatistics {
    uint64_t defeatedSnowmans = 0;
    uint64_t defeatedBossSnowmans = 0;
    uint64_t defeatedSnowmansPistol = 0;
    uint64_t defeatedSnowmansShotGun = 0;
    uint64_t defeatedSnowmansMachineGun = 0;
    uint64_t defeatedSnowmansSniper = 0;
    uint64_t defeatedSnowmansFlare = 0;
    uint64_t mostDefeatedSnowmansSingleFlare = 0;  // a maximum over the game's flares
    uint64_t defeatedSnowmansBubble = 0;
    uint64_t defeatedSnowmansWhileSprinting = 0;
    uint64_t defeatedSnowmansWhileSlowedDown = 0;
    uint64_t defeatedSnowmansWhileSlowMotion = 0;
    uint64_t pickedUpPickups = 0;
    uint64_t presentsTakenToTree = 0;

    bool operator==(const InGameStatistics&) const = default;
};

}  // namespace VELKT
