#include "game/santa/SantaSnowmanDetectorScript.h"

#include "game/santa/SantaControlScript.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

namespace {
constexpr float kBodyRadius = 0.5f;     // a snowman's capsule
constexpr float kMiddleHeight = 0.95f;  // its middle above its feet
}  // namespace

void SantaSnowmanDetectorScript::reflect(frost::Fields& f) {
    f("santa", santa)("radius", radius)("center", center);
}

void SantaSnowmanDetectorScript::fixedUpdate() {
    SantaControlScript* s = santa.get();
    if (!s) return;
    const frost::Vec3 at = object().transformPoint(center);
    // The snowman's middle within reach of its body's edge, as the sphere met its capsule.
    const float reach = radius + kBodyRadius;
    const float rangeSqr = reach * reach;
    const frost::Scene* here = &scene();
    for (SnowmanScript* snowman : SnowmanScript::Enabled()) {
        const frost::Object& o = snowman->object();
        if (&snowman->scene() != here) continue;
        const frost::Vec3 d = o.position() + o.up() * kMiddleHeight - at;
        if (glm::dot(d, d) <= rangeSqr) s->SnowmanDetected(*snowman);
    }
}

}  // namespace VELKT
