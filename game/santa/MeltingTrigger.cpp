/*
 * Keeps a list of the snowmen within a sphere and melts them step by step. The list is filled by
 * trigger events or by CollectByDistance(), and Melt() then walks it with _rangeDivide, which
 * SetRangeDivide() must have taken from the current range. The entries are references that may go
 * empty, so each pass copes with that.
 */
#include "game/santa/MeltingTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "game/snowmen/SnowmanScript.h"

#include <algorithm>

namespace VELKT {

void MeltingTrigger::reflect(frost::Fields& f) {
    f("trigger", trigger)("range", range)("meltingSpeed", meltingSpeed);
}

static SnowmanScript* snowmanOf(const frost::TriggerEvent& e) {
    if (e.otherIsTrigger || !e.compareTag("Snowman")) return nullptr;
    return e.getComponent<SnowmanScript>();
}

void MeltingTrigger::onTriggerEnter(const frost::TriggerEvent& e) {
    SnowmanScript* s = snowmanOf(e);
    if (!s) return;
    // Listed once, however often its enter is reported.
    bool listed = std::any_of(_snowmenInRange.begin(), _snowmenInRange.end(),
                              [&](const frost::Ref<SnowmanScript>& r) { return r.get() == s; });
    if (!listed) _snowmenInRange.emplace_back(s);
}

void MeltingTrigger::onTriggerExit(const frost::TriggerEvent& e) {
    if (SnowmanScript* s = snowmanOf(e)) {
        auto it = std::find_if(_snowmenInRange.begin(), _snowmenInRange.end(),
                               [&](const frost::Ref<SnowmanScript>& r) { return r.get() == s; });
        if (it != _snowmenInRange.end()) _snowmenInRange.erase(it);
    }
}

void MeltingTrigger::SetRangeDivide() {
    _rangeDivide = range > 0 ? 1.0f / range : 0.0f;
}

void MeltingTrigger::SetTriggerRadius(float radius) {
    if (trigger) trigger->setRadius(radius);
}

void MeltingTrigger::CollectByDistance() {
    constexpr float kBodyRadius = 0.5f, kMiddleHeight = 0.95f;  // a snowman's capsule
    const frost::Vec3 centre = object().position();
    // With a range of 4 the reach is 4.5, compared squared as 20.25 to spare the root.
    const float reach = range + kBodyRadius;
    auto inRange = [&](const SnowmanScript& s) {
        const frost::Object& o = s.object();
        const frost::Vec3 d = o.position() + o.up() * kMiddleHeight - centre;
        return glm::dot(d, d) <= reach * reach;
    };
    // Erasing keeps the order of the rest, and newcomers join at the end.
    std::erase_if(_snowmenInRange, [&](const frost::Ref<SnowmanScript>& r) {
        return !r || !r->isActiveAndEnabled() || !inRange(*r);
    });
    const frost::Scene* here = &scene();
    for (SnowmanScript* s : SnowmanScript::Enabled()) {
        // Enabled() is not bound to this scene, so snowmen of other scenes are filtered out here.
        if (&s->scene() != here || !inRange(*s)) continue;
        bool listed = std::any_of(_snowmenInRange.begin(), _snowmenInRange.end(),
                                  [&](const frost::Ref<SnowmanScript>& r) { return r.get() == s; });
        if (!listed) _snowmenInRange.emplace_back(s);
    }
}

void MeltingTrigger::Melt(float dt, std::optional<WeaponType> weapon,
                          const std::function<void(SnowmanScript&)>& defeated) {
    frost::Vec3 centre = object().position();
    for (size_t i = 0; i < _snowmenInRange.size();) {
        SnowmanScript* s = _snowmenInRange[i].get();
        if (!s) {
            _snowmenInRange.erase(_snowmenInRange.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // At distance 2 with range 4 and speed 3, f is 0.5 and the melt is 1.5 a second; past the
        // rim f stays at 1.
        float f = frost::clamp01(glm::distance(s->object().position(), centre) * _rangeDivide);
        // The melt stands first in the test so that it happens with or without a callback.
        if (s->Melt(f * meltingSpeed * dt, weapon) && defeated) {
            defeated(*s);
            _snowmenInRange.erase(_snowmenInRange.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The index moves on only past a kept entry, as an erase puts the next one into slot i.
        ++i;
    }
}

}  // namespace VELKT
