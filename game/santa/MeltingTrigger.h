// What flares, bubble areas and fixed melting areas share: a sphere trigger
// that collects the snowmen inside it, and a melt each physics step that grows
// from nothing at the centre to the full melting speed at the rim.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/WeaponType.h"

#include <functional>
#include <optional>
#include <vector>

namespace frost {
class SphereCollider;
}

namespace VELKT {

class SnowmanScript;

class MeltingTrigger : public frost::Component {
  public:
    frost::Ref<frost::SphereCollider> trigger;
    float range = 4;
    float meltingSpeed = 3;

    void reflect(frost::Fields& f) override;
    void onTriggerEnter(const frost::TriggerEvent& e) override;
    void onTriggerExit(const frost::TriggerEvent& e) override;

    const std::vector<frost::Ref<SnowmanScript>>& SnowmenInRange() const { return _snowmenInRange; }
    float RangeDivide() const { return _rangeDivide; }

  protected:
    MeltingTrigger() = default;
    MeltingTrigger(float defaultRange, float defaultMeltingSpeed)
        : range(defaultRange), meltingSpeed(defaultMeltingSpeed) {}

    // _rangeDivide from `range`; a zero range melts nobody rather than dividing by zero.
    void SetRangeDivide();
    void SetTriggerRadius(float radius);
    // Without a trigger collider: the list from the enabled snowmen whose
    // middle lies within `range` plus their body's half metre (where the
    // sphere met their capsule); those still in keep their place.
    void CollectByDistance();
    // One step of melting. `defeated` hears of each snowman this step finished
    // off; it is dropped from the list at once.
    void Melt(float dt, std::optional<WeaponType> weapon,
              const std::function<void(SnowmanScript&)>& defeated = {});

    float _rangeDivide = 1;
    std::vector<frost::Ref<SnowmanScript>> _snowmenInRange;
};

}  // namespace VELKT
