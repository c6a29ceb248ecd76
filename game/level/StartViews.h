// The level's start views: which start composition suits the time of day,
// Santa at its spot, and the other compositions switched off.
#pragma once

namespace VELKT {

class LevelManagementScript;
class StartCameraCompositionScript;

class StartViews {
public:
    // The first composition meant for the current time of day, else the last; null without any.
    StartCameraCompositionScript* CurrentStartCamera(const LevelManagementScript& level) const;
    // Before a game only.
    void SetStartSantaPosition(LevelManagementScript& level);
    void DisableInactiveStartCameraCompositions(LevelManagementScript& level);
    void DisableAllStartCameraCompositions(LevelManagementScript& level);
};

}  // namespace VELKT
