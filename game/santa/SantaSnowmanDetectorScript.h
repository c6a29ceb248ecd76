// Santa's detection volume, on a child of Santa so that pickups and presents,
// which look for Santa's own collider by its tag, never take this wide sphere
// for him. It hands every snowman that enters to Santa's target list.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace VELKT {

class SantaControlScript;

class SantaSnowmanDetectorScript : public frost::Component {
public:
    frost::Ref<SantaControlScript> santa;

    void reflect(frost::Fields& f) override;
    void onTriggerEnter(const frost::TriggerEvent& e) override;
};

}  // namespace VELKT
