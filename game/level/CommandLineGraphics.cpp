/*
 * Turns command-line words into graphics flags by looking each one up in a table that pairs a name
 * with a small setter function.
 */
#include "game/level/CommandLineGraphics.h"

namespace VELKT {

namespace {

const CommandLineGraphics::Switch kSwitches[] = {
    {"--no-shadows", "no shadows", [](CommandLineGraphics& g) { g.noShadows = true; }},
    {"--no-volumetricfog", "the engine's distance fog instead of volumetric fog",
     [](CommandLineGraphics& g) { g.noVolumetricFog = true; }},
    {"--no-postprocess", "no post-processing",
     [](CommandLineGraphics& g) { g.noPostProcess = true; }},
    {"--no-realtimereflection", "no real-time reflection probes",
     [](CommandLineGraphics& g) {
         // Each reflection switch clears the other's flag, so "--no-realtimereflection
         // --force-realtimereflection" ends with only the force flag set.
         g.noRealTimeReflection = true;
         g.forceRealTimeReflection = false;
     }},
    {"--force-realtimereflection", "real-time reflection probes at every quality",
     [](CommandLineGraphics& g) {
         g.forceRealTimeReflection = true;
         g.noRealTimeReflection = false;
     }},
    {"--force-native", "render at native resolution (no dynamic resolution)",
     [](CommandLineGraphics& g) { g.forceNative = true; }},
};

}  // namespace

// The span views a constant array with static storage, so it stays valid after the call.
std::span<const CommandLineGraphics::Switch> CommandLineGraphics::Switches() {
    return kSwitches;
}

// Starts from the defaults and leaves `given` untouched; a repeated switch just sets the same
// flags again.
CommandLineGraphics CommandLineGraphics::From(const std::vector<std::string>& arguments) {
    CommandLineGraphics g;
    for (const std::string& a : arguments)
        for (const Switch& s : kSwitches)
            if (a == s.name) s.apply(g);
    return g;
}

}  // namespace VELKT
