// The graphics switches of the command line ("--no-shadows" and the rest):
// their names and effects in one table. The application parses argv against
// it and leaves the result in `given`; the level controller takes that over
// once per process.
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

}  // namespace VELKT
