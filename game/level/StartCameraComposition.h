// One entry of a level's start views: the composition meant for times of day
// up to `timeOfDay` (a day fraction). The controller's list is ordered by it.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace VELKT {

class StartCameraCompositionScript;

struct StartCameraComposition {
    float timeOfDay = 1.0f;
    frost::Ref<StartCameraCompositionScript> composition;

    void reflect(frost::Fields& f);
};

}  // namespace VELKT
