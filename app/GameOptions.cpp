/*
 * Turns argv into a GameOptions by declaring the options on a table whose entries write straight
 * into the fields of one object. parse() builds that table over a local object, lets it read the
 * arguments, checks the one rule that spans two options, and hands the object over only on
 * success. usage() builds the same table over a throwaway object, so the help text and the
 * accepted options come from one list. An option that is not given leaves its field at the default
 * from the header.
 */
#include "app/GameOptions.h"

#include "engine/app/CommandLine.h"

#include <limits>

namespace snowball {

namespace {

// The table writes into `o`; one per parse.
frost::CommandLine table(GameOptions& o) {
    frost::CommandLine cl("snowball-siege");
    cl.flag("--headless", "no window, no audio device; runs as fast as possible", o.headless);
    cl.text("--level", "N|NAME", "start this level (0..3 or scene name)", o.level);
    cl.text("--scene", "NAME", "load any scene by name", o.scene);
    cl.flag("--autoplay", "a built-in player steers Santa", o.autoplay);
    cl.whole("--seed", "S", "seed the random source", o.seed);
    cl.real("--max-game-seconds", "T", "end the game after T s of game clock", o.maxGameSeconds, 0,
            std::numeric_limits<double>::infinity());
    cl.text("--data-dir", "DIR", "persistent data folder", o.dataDir);
    cl.text("--screenshot", "FILE", "write a PNG after --frames N frames, then quit", o.screenshot);
    cl.positive("--frames", "N", "run N frames, then quit", o.frames);
    cl.positive("--fps", "N",
                "step N frames per second: headless (default 60), recorded and replayed runs",
                o.fps);
    cl.flag("--json", "print the run's result as one JSON object", o.json);
    cl.text("--record-input", "FILE", "write every input event with its frame (fixed frame delta)",
            o.recordInput);
    cl.text("--replay", "FILE", "play such a file back at the same frames (fixed frame delta)",
            o.replay);
    cl.text("--audio-out", "FILE.wav", "record the run's audio mix (headless too)", o.audioOut);
    // The range starts at 0 because midnight is a real choice, so "not given" has to be the -1
    // default; GameSession sets the time of day only for values of 0 or more.
    cl.real("--time-of-day", "F", "start the level at this day fraction (0 midnight, 0.5 noon)",
            o.timeOfDay, 0, 1);
    cl.positive("--width", "W", "window width", o.width);
    cl.positive("--height", "H", "window height", o.height);
    cl.flag("--fullscreen", "the desktop's own mode", o.fullscreen);
    // These switches act through a callback on o.graphics rather than setting a bool. The callback
    // holds `o` and `s` by reference, so both must outlive the table's use.
    for (const VELKT::CommandLineGraphics::Switch& s : VELKT::CommandLineGraphics::Switches())
        cl.flag(s.name, s.help, [&o, &s] { s.apply(o.graphics); });
    return cl;
}

}  // namespace

GameOptions::Parsed GameOptions::parse(int argc, const char* const* argv, GameOptions& out,
                                       std::string& error) {
    GameOptions o;
    // Copied before the table reads them and without the program name, so the list holds the
    // arguments exactly as typed; GameSession passes it on to the application.
    for (int i = 1; i < argc; ++i) o.arguments.emplace_back(argv[i]);
    switch (table(o).parse(argc, argv, error)) {
        case frost::CommandLine::Outcome::Help:
            return Parsed::Help;
        case frost::CommandLine::Outcome::Error:
            return Parsed::Error;
        case frost::CommandLine::Outcome::Run:
            break;
    }
    // Checked here because it concerns two options at once. With both set, sceneFor() would pick
    // the scene while still marking the run as a named level.
    if (!o.level.empty() && !o.scene.empty()) {
        error = "--level and --scene exclude each other";
        return Parsed::Error;
    }
    // Reached only on Run, so after Help or Error the caller's `out` is as it was.
    out = std::move(o);
    return Parsed::Run;
}

std::string GameOptions::usage() {
    GameOptions scratch;
    return table(scratch).usage();
}

}  // namespace snowball
