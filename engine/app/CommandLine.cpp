/*
 * Turns the program's arguments into a CommandLine, or into nothing plus a message in `error`.
 * parse walks the arguments once, and an option that takes a value also consumes the argument
 * after it. The first bad option ends the parse, so no partly filled result reaches the caller.
 * Plain switches are kept as text for has() to look up later.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace frost {

// parse accepts whatever is listed here and stores it unchanged, so a further switch of this kind
// needs no branch of its own.
static const char* const kSwitches[] = {"--no-shadows",           "--no-volumetricfog",
                                        "--no-postprocess",       "--no-realtimereflection",
                                        "--force-realtimereflection", "--force-native"};

// This text is separate from parse, so a new option has to be added in both places.
const char* CommandLine::usage() {
    return "usage: snowball-siege [options]\n"
           "  --headless              no window, no audio device; runs as fast as possible\n"
           "  --level N|NAME          start this level (0..3 or scene name)\n"
           "  --scene NAME            load any scene by name\n"
           "  --autoplay              a built-in player steers Santa\n"
           "  --seed S                seed the random source\n"
           "  --max-game-seconds T    end the game after T s of game clock\n"
           "  --data-dir DIR          persistent data folder\n"
           "  --record-input FILE     write every input event with its frame (fixed frame delta)\n"
           "  --replay FILE           play such a file back at the same frames (fixed frame delta)\n"
           "  --screenshot FILE       write a PNG after --frames N frames, then quit\n"
           "  --frames N              run N frames, then quit\n"
           "  --json                  print the run's result as one JSON object\n"
           "  --time-of-day F         start the level at this day fraction (0 midnight, 0.5 noon)\n"
           "  --width W --height H    window size\n"
           "  --fullscreen\n"
           "  --no-shadows --no-volumetricfog --no-postprocess --no-realtimereflection\n"
           "  --force-realtimereflection --force-native\n";
}

// Succeeds only if the entire text is a number that fits T: "12x" stops at the x and fails, as do
// an empty string, a leading space or plus sign, and "-1" for an unsigned type.
template <class T>
static bool number(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    CommandLine cl;
    // Keeps the arguments as given, without argv[0].
    for (int i = 1; i < argc; ++i) cl.arguments.emplace_back(argv[i]);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. The next
        // argument is taken whatever it looks like, even if it begins with dashes.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--json") {
            cl.json = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (std::find(std::begin(kSwitches), std::end(kSwitches), a) != std::end(kSwitches)) {
            cl.switches.push_back(a);
        } else if (a == "--record-input" || a == "--replay") {
            if (!value(v)) return std::nullopt;
            (a == "--replay" ? cl.replay : cl.recordInput) = v;
        } else if (a == "--level" || a == "--scene" || a == "--data-dir" || a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            (a == "--level" ? cl.level : a == "--scene" ? cl.scene : a == "--data-dir" ? cl.dataDir : cl.screenshot) = v;
        } else if (a == "--seed") {
            uint64_t s;
            // value runs first, so number never sees a null pointer. The comma expression sets the
            // message and returns nullopt, and it replaces the "needs a value" text when the
            // argument is absent.
            if (!value(v) || !number(v, s)) return error = "--seed needs a whole number", std::nullopt;
            cl.seed = s;
        } else if (a == "--time-of-day") {
            // The bounds themselves are accepted, so 0 and 1 both pass.
            if (!value(v) || !number(v, cl.timeOfDay) || cl.timeOfDay < 0 || cl.timeOfDay > 1)
                return error = "--time-of-day needs a day fraction from 0 to 1", std::nullopt;
        } else if (a == "--max-game-seconds") {
            if (!value(v) || !number(v, cl.maxGameSeconds) || cl.maxGameSeconds < 0)
                return error = "--max-game-seconds needs a number of seconds", std::nullopt;
        } else if (a == "--frames" || a == "--width" || a == "--height") {
            // Parsed into a local first, so the field is assigned only once the number is known to
            // be above zero.
            int n;
            if (!value(v) || !number(v, n) || n <= 0) return error = a + " needs a positive whole number", std::nullopt;
            (a == "--frames" ? cl.frames : a == "--width" ? cl.width : cl.height) = n;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the conflict is found in either order. An option given an
    // empty string counts as not given.
    if (!cl.level.empty() && !cl.scene.empty()) return error = "--level and --scene exclude each other", std::nullopt;
    return cl;
}

// Matches the full text, dashes included, as in "--no-shadows".
bool CommandLine::has(const std::string& sw) const {
    return std::find(switches.begin(), switches.end(), sw) != switches.end();
}

}  // namespace frost
