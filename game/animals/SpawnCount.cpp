/*
 * Draws below the minimum collapse to zero: with 2, 6 and true, 0 to 5 is drawn and 1 becomes 0.
 */
#include "game/animals/SpawnCount.h"

#include "game/animals/AnimalSupport.h"

namespace VELKT::Animals {

int DrawSpawnCount(int minimum, int maximum, bool canSpawnNone) {
    int n = Cosmetic::Range(canSpawnNone ? 0 : minimum, maximum);
    return n < minimum ? 0 : n;
}

}  // namespace VELKT::Animals
