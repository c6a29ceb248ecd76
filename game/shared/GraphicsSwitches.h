// The graphics switches of this run (from the command line) and the chosen
// frame-rate target: process-wide, set by the level's graphics duty and read
// by whatever renders.
#pragma once

#include "game/shared/TargetFramerateOptions.h"

namespace VELKT {

struct GraphicsSwitches {
    bool noShadows = false;
    bool noVolumetricFog = false;
    bool noPostProcess = false;
    bool noRealTimeReflections = false;
    bool forceRealTimeReflections = false;
    bool forceNative = false;
    TargetFramerateOptions targetFramerate = TargetFramerateOptions::Maximum;

    static GraphicsSwitches& Current();
};

}  // namespace VELKT
