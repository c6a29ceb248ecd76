// Scatters a random number of wandering animals around itself at level start,
// hands them the hiding places, then removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace VELKT::Animals {

class WanderingAnimalSpawnerScript : public frost::Component {
  public:
    int32_t minAnimals = 0;
    int32_t maxAnimals = 6;
    bool canSpawnNone = true;
    float distance = 6;  // spawn radius
    bool spawnOnNavMesh = true;
    std::vector<frost::Ref<frost::Object>> animalTemplates;
    std::vector<frost::Ref<frost::Object>> hidePositions;

    void reflect(frost::Fields& f) override;
    void start() override;

    int Spawned() const { return _spawned; }

  private:
    int _spawned = 0;
};

}  // namespace VELKT::Animals
