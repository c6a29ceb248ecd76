/*
 * Binds a start view's time limit and composition to their scene field names.
 */
#include "game/level/StartCameraComposition.h"

#include "engine/core/Object.h"
#include "game/camera/StartCameraCompositionScript.h"

namespace VELKT {

void StartCameraComposition::reflect(frost::Fields& f) {
    f("timeOfDay", timeOfDay)("composition", composition);
}

}  // namespace VELKT
