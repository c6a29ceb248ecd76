// The graphics switches of the command line ("--no-shadows" and the rest):
// their names and effects in one table. The application parses argv against
// it and leaves the result in `given`; the level controller takes that over
// once per process. Header only: the app's option table needs no game library.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace VELKT {

struct CommandLineGraphics {
    bool noShadows = false, noVolumetricFog = false, noPostProcess = false;
    // At most one of the two: of contradicting switches the later one wins.
    bool noRealTimeReflection = false, forceRealTimeReflection = false;
    bool forceNative = false;

    struct Switch {
        const char* name;
        const char* help;
        void (*apply)(CommandLineGraphics&);
    };
    static std::span<const Switch> Switches();
    // The switches among `arguments` (compared exactly, in order); anything
    // else is skipped. For tools and tests that hold a list of arguments.
    static CommandLineGraphics From(const std::vector<std::string>& arguments);

    // What this process was started with.
    static CommandLineGraphics given;
};

inline CommandLineGraphics CommandLineGraphics::given{};

inline constexpr CommandLineGraphics::Switch kCommandLineGraphicsSwitches[] = {
    {"--no-shadows", "no shadows", [](CommandLineGraphics& g) { g.noShadows = true; }},
    {"--no-volumetricfog", "the engine's distance fog instead of volumetric fog",
     [](CommandLineGraphics& g) { g.noVolumetricFog = true; }},
    {"--no-postprocess", "no post-processing",
     [](CommandLineGraphics& g) { g.noPostProcess = true; }},
    {"--no-realtimereflection", "no real-time reflection probes",
     [](CommandLineGraphics& g) {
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

inline std::span<const CommandLineGraphics::Switch> CommandLineGraphics::Switches() {
    return kCommandLineGraphicsSwitches;
}

inline CommandLineGraphics CommandLineGraphics::From(const std::vector<std::string>& arguments) {
    CommandLineGraphics g;
    for (const std::string& a : arguments)
        for (const Switch& s : kCommandLineGraphicsSwitches)
            if (a == s.name) s.apply(g);
    return g;
}

}  // namespace VELKT
