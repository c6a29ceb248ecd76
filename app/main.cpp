// snowball-siege: the game. See docs/command-line.md.
#include "engine/app/CommandLine.h"
#include "engine/app/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

using namespace frost;

namespace {

// The scene a run starts in: a level by index or name, any scene, or start-up.
std::string firstScene(const CommandLine& cl) {
    if (!cl.scene.empty()) return cl.scene;
    if (cl.level.empty()) return "Startup";
    if (cl.level.size() == 1 && cl.level[0] >= '0' && cl.level[0] <= '3') return "Level" + cl.level;
    return cl.level;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = CommandLine::parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (!cl.headless) log::info("no window host in this build yet: running headless");

    uint64_t seed = cl.seed ? *cl.seed
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::seed(seed);

    SceneLoader loader(SceneLoader::findContentRoot());
    SceneManager scenes(loader);
    std::string sceneName = firstScene(cl);
    LoadError loadError;
    if (!scenes.loadScene(sceneName, &loadError)) {
        std::fprintf(stderr, "%s\n", loadError.message().c_str());
        return 1;
    }

    auto wallStart = std::chrono::steady_clock::now();
    HeadlessHost host(scenes);
    uint64_t maxFrames = cl.frames > 0 ? static_cast<uint64_t>(cl.frames) : 600;
    if (cl.frames == 0 && cl.maxGameSeconds > 0) maxFrames = UINT64_MAX;
    host.run(maxFrames, [&] { return cl.maxGameSeconds > 0 && Time::time() >= cl.maxGameSeconds; });
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (cl.json) {
        nlohmann::ordered_json result = {{"scene", sceneName},
                                         {"seed", seed},
                                         {"gameTime", Time::time()},
                                         {"frames", host.framesRun()},
                                         {"fixedSteps", host.fixedStepsRun()},
                                         {"wallSeconds", wall}};
        std::printf("%s\n", result.dump().c_str());
    }
    return 0;
}
