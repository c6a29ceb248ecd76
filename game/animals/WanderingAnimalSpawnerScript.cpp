/*
 * Does its work in one pass of start(): it draws a count, gives each animal a spot, a heading and
 * a template, then destroys itself. The random choices go through the Cosmetic helpers.
 */
#include "game/animals/WanderingAnimalSpawnerScript.h"

#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "game/animals/AnimalHideScript.h"
#include "game/animals/AnimalSupport.h"
#include "game/animals/SpawnCount.h"
#include "game/shared/LevelContext.h"

#include <cmath>

namespace VELKT::Animals {

using frost::Vec3;

void WanderingAnimalSpawnerScript::reflect(frost::Fields& f) {
    f("minAnimals", minAnimals)("maxAnimals", maxAnimals)("canSpawnNone", canSpawnNone)(
        "distance", distance)("spawnOnNavMesh", spawnOnNavMesh)("animalTemplates", animalTemplates)(
        "hidePositions", hidePositions);
}

void WanderingAnimalSpawnerScript::start() {
    std::erase_if(animalTemplates, [](const frost::Ref<frost::Object>& t) { return !t; });
    int count = DrawSpawnCount(minAnimals, maxAnimals, canSpawnNone);
    LevelContext* tree = LevelContext::Current();
    // Testing the templates here also keeps the index draw below from running on an empty list.
    for (int i = 0; i < count && !animalTemplates.empty(); ++i) {
        frost::Vec2 d = Cosmetic::InsideUnitCircle() * distance;
        Vec3 at = object().position() + Vec3(d.x, 0, d.y);
        // Without a level context the probe is used even when the navmesh was asked for. It starts
        // 2 above the spot and reaches 8 down, so it covers ground up to 6 below.
        if (spawnOnNavMesh && tree)
            at = tree->FindNearestOnNavmeshTowardsTree(at);
        else
            at = ProbeDown(scene(), at + frost::kUp * 2.0f, 8.0f, frost::Layers::TerrainMask);
        float heading = Cosmetic::Uniform(0.0f, 360.0f);
        const frost::Object& original = *animalTemplates[static_cast<size_t>(
            Cosmetic::Range(0, static_cast<int>(animalTemplates.size())))];
        frost::Object& animal = scene().instantiate(original, at, frost::euler(0, heading, 0));
        // With no places to hand out, the animal keeps whatever hiding places it came with.
        if (!hidePositions.empty())
            if (auto* hide = animal.getComponent<AnimalHideScript>())
                hide->hidePositions = hidePositions;
        ++_spawned;
    }
    scene().destroy(*this);
}

}  // namespace VELKT::Animals
