// What each graphics quality level switches, as project data
// (content/config/quality-levels.json). Read once, on first use; a file that
// cannot be read leaves the built-in table, which matches the shipped file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace VELKT {

struct QualityLevel {
    std::string name;
    float renderScale = 1;             // the pipeline's own render scale
    float defaultResolutionScale = 1;  // where a quality change puts dynamic resolution
    bool shadows = true;
    bool volumetricFog = true;  // false: the engine's distance fog
    bool snowfallNoise = true;
    bool snowfallCollidesWithWorld = true;  // false: with planes only
    bool postProcessing = true;
    bool physicsRateSwitch = false;  // physics may halve its rate while frames are slow

    friend bool operator==(const QualityLevel&, const QualityLevel&) = default;
};

class QualityLevels {
  public:
    // Clamped to the table; loads the shipped file on first use.
    static const QualityLevel& Get(int level);
    static int Count();

    // Replaces the table with a file's; on failure keeps it and explains in `error`.
    static bool Load(const std::filesystem::path& file, std::string& error);
    static bool Parse(const std::string& text, std::vector<QualityLevel>& levels,
                      std::string& error);
    static const std::vector<QualityLevel>& BuiltIn();
    // Forget the loaded table: the next Get reads the shipped file again.
    static void Reset();
};

}  // namespace VELKT
