// A node of a rooftop graph the cats stroll over: its links to neighbouring
// nodes, walked or jumped, and the point on the roof under it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace VELKT::Animals {

class CatRooftopPointScript;

struct RooftopNeighbourPoint {
    frost::Ref<CatRooftopPointScript> point;
    bool jump = false;  // the cat jumps rather than walks there

    void reflect(frost::Fields& f);
};

class CatRooftopPointScript : public frost::Component {
  public:
    // Probes the roofs before the cats (and their spawner) read them.
    static constexpr int kExecutionOrder = -50;
    static constexpr float ROOF_PROBE_DISTANCE = 4;

    std::vector<RooftopNeighbourPoint> neighbours;

    void reflect(frost::Fields& f) override;
    void start() override;

    frost::Vec3 RoofPosition() const { return _roofPosition; }
    // The roof below a point: default and terrain layers, triggers ignored.
    static frost::Vec3 ProbeRoof(frost::Scene& scene, frost::Vec3 from);
    // The link to `to`, or null.
    const RooftopNeighbourPoint* LinkTo(const CatRooftopPointScript* to) const;

  private:
    frost::Vec3 _roofPosition{0.0f};
};

}  // namespace VELKT::Animals
