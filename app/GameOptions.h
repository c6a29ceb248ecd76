// The command line of snowball-siege (docs/command-line.md): the game's
// options declared on the engine's option table, read once per process.
#pragma once

#include "game/shared/CommandLineGraphics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snowball {

struct GameOptions {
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
    std::string audioOut;     // --audio-out FILE.wav: record the run's mix
    int frames = 0;           // 0: until the game ends (headless) or the window closes
    int fps = 0;              // frames per game second of a stepped run; 0: 60 (headless)
    double timeOfDay = -1;    // 0..1 day fraction to start at; -1: the game's choice
    bool json = false;
    int width = 1280, height = 720;
    bool fullscreen = false;
    VELKT::CommandLineGraphics graphics;
    std::vector<std::string> arguments;  // everything, as given

    enum class Parsed { Run, Help, Error };
    // Fills `out` from argv; on Error `error` says why.
    static Parsed parse(int argc, const char* const* argv, GameOptions& out, std::string& error);
    static std::string usage();
};

}  // namespace snowball
