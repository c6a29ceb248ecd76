// Puts a random number of cats on random, distinct rooftop points at level
// start, then removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace VELKT::Animals {

class CatRooftopPointScript;

class CatRooftopManagementScript : public frost::Component {
  public:
    std::vector<frost::Ref<frost::Object>> catTemplates;
    int32_t minCatCount = 2;
    int32_t maxCatCount = 6;
    bool canSpawnNone = true;
    std::vector<frost::Ref<CatRooftopPointScript>> spawnPoints;

    void reflect(frost::Fields& f) override;
    void start() override;

    // The cats made; the spawner is gone by the end of the frame.
    int Spawned() const { return _spawned; }

  private:
    int _spawned = 0;
};

}  // namespace VELKT::Animals
