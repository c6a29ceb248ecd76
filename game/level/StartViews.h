// The level's start views: which start composition suits the time of day,
// Santa at its spot, and the other compositions switched off.
#pragma once

#include "engine/core/Fields.h"

namespace VELKT {

class LevelManagementScript;
class StartCameraCompositionScript;

class StartViews {
  public:
    // The scene fields of the start views.
    static void Reflect(LevelManagementScript& level, frost::Fields& f);

    // The first composition meant for the current time of day, else the last; null without any.
    StartCameraCompositionScript* CurrentStartCamera(const LevelManagementScript& level) const;
    // Before a game only.
    void SetStartSantaPosition(LevelManagementScript& level);
    void DisableInactiveStartCameraCompositions(LevelManagementScript& level);
    void DisableAllStartCameraCompositions(LevelManagementScript& level);
};

}  // namespace VELKT
