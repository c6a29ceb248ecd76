// level-checker SCENE...: loads each level scene, starts it and reports what
// the game would trip over. Exit 0 when every scene is sound, 1 otherwise.
#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/LevelChecker.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level-checker SCENE...\n");
        // 2 marks a wrong call, which keeps it apart from 1 for scenes that failed.
        return 2;
    }
    snowball::registerAllComponents();
    frost::SceneLoader loader(frost::SceneLoader::findContentRoot());
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        // Each scene starts from a reset clock, so its check does not depend on which scenes came
        // before it.
        frost::Time::reset();
        frost::LoadError error;
        auto scene = loader.load(argv[i], error);
        if (!scene) {
            std::printf("%s: %s\n", argv[i], error.message().c_str());
            ++failed;
            continue;
        }
        frost::FrameLoop loop;
        // One step of 1/60 s runs before the check, so CheckLevel sees the scene after a frame and
        // not just as loaded.
        loop.frame(*scene, 1.0f / 60.0f);
        VELKT::LevelCheckResult r = VELKT::CheckLevel(*scene);
        for (auto& p : r.problems) std::printf("%s: %s\n", argv[i], p.c_str());
        std::printf(
            "%s: %s (%d spawns, %d markers, %d pickup spawns, %d walkable surfaces, %d props)\n",
            argv[i], r.ok() ? "ok" : "FAILED", r.spawns, r.markers, r.pickupSpawns,
            r.walkableSurfaces, r.props);
        // Adds one per failed scene, however many problems it printed.
        failed += !r.ok();
    }
    // Returns 1 instead of the count, since an exit status often keeps only its low 8 bits and 256
    // failures would read as 0.
    return failed ? 1 : 0;
}
