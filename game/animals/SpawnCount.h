// How many animals a spawner makes: an integer drawn from
// [canSpawnNone ? 0 : minimum, maximum), none when it falls below the minimum.
#pragma once

namespace VELKT::Animals {

int DrawSpawnCount(int minimum, int maximum, bool canSpawnNone);

}  // namespace VELKT::Animals
