/*
 * Reads the current level once and answers false when there is none.
 */
#include "game/shared/LevelContext.h"

namespace VELKT {

bool LevelContext::IsInGame() {
    LevelContext* level = Current();
    return level && level->IsGameGoing() && !level->IsPaused();
}

}  // namespace VELKT
