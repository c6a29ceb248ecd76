/*
 * Spawns cats once in start and then destroys itself. The count comes from DrawSpawnCount; each
 * cat gets a random template and a random point, stands on the roof found there and is told its
 * point through startPoint.
 */
#include "game/animals/CatRooftopManagementScript.h"

#include "engine/core/Scene.h"
#include "game/animals/AnimalSupport.h"
#include "game/animals/CatRooftopMovementScirpt.h"
#include "game/animals/CatRooftopPointScript.h"
#include "game/animals/SpawnCount.h"

namespace VELKT::Animals {

void CatRooftopManagementScript::reflect(frost::Fields& f) {
    f("catTemplates", catTemplates)("minCatCount", minCatCount)("maxCatCount", maxCatCount)(
        "canSpawnNone", canSpawnNone)("spawnPoints", spawnPoints);
}

void CatRooftopManagementScript::start() {
    std::erase_if(catTemplates, [](const frost::Ref<frost::Object>& t) { return !t; });
    std::erase_if(spawnPoints, [](const frost::Ref<CatRooftopPointScript>& p) { return !p; });
    int count = DrawSpawnCount(minCatCount, maxCatCount, canSpawnNone);
    for (int i = 0; i < count && !catTemplates.empty(); ++i) {
        // Used points are erased, so fewer cats than drawn may appear: a count of 6 with 4 points
        // makes 4.
        if (spawnPoints.empty()) break;
        size_t pick = static_cast<size_t>(Cosmetic::Range(0, static_cast<int>(spawnPoints.size())));
        CatRooftopPointScript& point = *spawnPoints[pick];
        // Erasing removes the reference from the list, not the script, so point stays valid.
        spawnPoints.erase(spawnPoints.begin() + static_cast<std::ptrdiff_t>(pick));
        const frost::Object& original = *catTemplates[static_cast<size_t>(
            Cosmetic::Range(0, static_cast<int>(catTemplates.size())))];
        frost::Vec3 roof = CatRooftopPointScript::ProbeRoof(scene(), point.object().position());
        frost::Object& cat = scene().instantiate(original, roof, point.object().rotation());
        // Has to be set before the cat's own start runs, which copies it into _currentPoint.
        if (auto* movement = cat.getComponent<CatRooftopMovementScirpt>())
            movement->startPoint = point;
        ++_spawned;
    }
    scene().destroy(*this);
}

}  // namespace VELKT::Animals
