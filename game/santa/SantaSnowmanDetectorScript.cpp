#include "game/santa/SantaSnowmanDetectorScript.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/santa/SantaControlScript.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

void SantaSnowmanDetectorScript::reflect(frost::Fields& f) {
    f("santa", santa)("radius", radius)("center", center);
}

void SantaSnowmanDetectorScript::fixedUpdate() {
    SantaControlScript* s = santa.get();
    if (!s) return;
    auto& physics = scene().system<frost::PhysicsWorld>();
    physics.overlapSphere(object().transformPoint(center), radius,
                          SantaControlScript::DEFAULT_LAYER_MASK, true, _overlaps);
    for (frost::Collider* c : _overlaps) {
        frost::Object& o = c->object();
        if (!o.compareTag("Snowman")) continue;
        if (auto* snowman = o.getComponent<SnowmanScript>()) s->SnowmanDetected(*snowman);
    }
}

}  // namespace VELKT
