// Santa's player input: connects the input system's actions (named in the
// bindings file) to his handlers, and hands him the primary touch and the
// accelerometer every frame. Headless runs simply see no input.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"

#include <vector>

namespace VELKT {

class SantaControlScript;

class SantaPlayerInputScript : public frost::Component {
  public:
    // The devices are read before Santa's own frame.
    static constexpr int kExecutionOrder = -55;

    frost::Ref<SantaControlScript> santa;

    SantaPlayerInputScript() = default;
    SantaPlayerInputScript(const SantaPlayerInputScript& other)
        : frost::Component(other), santa(other.santa) {}

    void reflect(frost::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void lateUpdate() override;

  private:
    std::vector<frost::InputSubscription> _subscriptions;
};

}  // namespace VELKT
