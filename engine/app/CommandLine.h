// The game's command line, read once per process. Unknown options are an
// error (the caller prints usage and exits 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace frost {

struct CommandLine {
    bool headless = false;
    std::string level;  // "0".."3" or a scene name; empty: the start-up choice
    std::string scene;  // any scene by name (tools and tests)
    bool autoplay = false;
    std::optional<uint64_t> seed;
    double maxGameSeconds = 0;  // 0: no limit
    std::string dataDir;
    std::string screenshot;
    std::string recordInput;  // writes every injected input event with its frame
    std::string replay;       // plays such a file back at the same frames
    int frames = 0;  // 0: until the game ends (headless) or the window closes
    double timeOfDay = -1;  // 0..1 day fraction to start at (screenshots, tools); -1: the game's choice
    bool json = false;
    int width = 1280, height = 720;
    bool fullscreen = false;
    // Switches passed on to the game as they are ("--no-shadows" and friends).
    std::vector<std::string> switches;
    std::vector<std::string> arguments;  // everything, as given

    // Parses argv; on failure returns nullopt and explains in `error`.
    static std::optional<CommandLine> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
    bool has(const std::string& sw) const;
};

}  // namespace frost
