// A cookie lying on the map: the currency that buys upgrades after the game.
// Santa eats it by walking into it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace VELKT {

class CookiePickupScript : public frost::Component {
  public:
    frost::Ref<frost::Object> pickupEffectTemplate;  // cloned where the cookie is eaten

    void reflect(frost::Fields& f) override;
    void awake() override;
    void update() override;
    void onTriggerEnter(const frost::TriggerEvent& e) override;
};

}  // namespace VELKT
