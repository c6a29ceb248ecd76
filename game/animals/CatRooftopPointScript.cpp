/*
 * Readies a rooftop node once at start: links with no point are dropped and the roof under it is
 * probed and cached, so RoofPosition() gives the origin until start() has run.
 */
#include "game/animals/CatRooftopPointScript.h"

#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "game/animals/AnimalSupport.h"

namespace VELKT::Animals {

void RooftopNeighbourPoint::reflect(frost::Fields& f) {
    f("point", point)("jump", jump);
}

void CatRooftopPointScript::reflect(frost::Fields& f) {
    f("neighbours", neighbours);
}

frost::Vec3 CatRooftopPointScript::ProbeRoof(frost::Scene& scene, frost::Vec3 from) {
    return ProbeDown(scene, from, ROOF_PROBE_DISTANCE, frost::Layers::SolidMask);
}

void CatRooftopPointScript::start() {
    std::erase_if(neighbours, [](const RooftopNeighbourPoint& n) { return !n.point; });
    _roofPosition = ProbeRoof(scene(), object().position());
}

const RooftopNeighbourPoint* CatRooftopPointScript::LinkTo(const CatRooftopPointScript* to) const {
    // Matches by identity. The result points into the vector, so changing neighbours can leave it
    // dangling.
    for (const RooftopNeighbourPoint& n : neighbours)
        if (n.point.get() == to) return &n;
    return nullptr;
}

}  // namespace VELKT::Animals
