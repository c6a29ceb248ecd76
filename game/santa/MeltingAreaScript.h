// A fixed melting area: the level's fires and Santa's lantern. Snowmen it
// finishes off count for no weapon.
#pragma once

#include "game/santa/MeltingTrigger.h"

namespace VELKT {

class MeltingAreaScript : public MeltingTrigger {
  public:
    MeltingAreaScript() : MeltingTrigger(4, 1) {}
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

    // Santa's lantern at game start: its own melting speed and range instead
    // of a fire's. The fire upgrades never scale a lantern, whichever of this
    // and start() comes first.
    void OverrideLantern(float lanternMeltingSpeed, float lanternRange);

  private:
    bool _started = false;
    bool _lantern = false;
};

}  // namespace VELKT
