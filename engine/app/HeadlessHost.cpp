/*
 * Steps the current scene by the same delta each frame and counts frames and fixed steps; a frame
 * without a scene still counts and still steps scene loading.
 */
#include "engine/app/HeadlessHost.h"

namespace frost {

HeadlessHost::HeadlessHost(SceneManager& scenes, float frameDelta)
    : scenes_(scenes), frameDelta_(frameDelta) {}

void HeadlessHost::frame() {
    if (Scene* scene = scenes_.current()) {
        loop_.frame(*scene, frameDelta_);
        fixedSteps_ += loop_.lastFixedSteps();
    }
    ++frames_;
    scenes_.step();
}

uint64_t HeadlessHost::run(uint64_t maxFrames, const std::function<bool()>& done) {
    uint64_t n = 0;
    while (n < maxFrames && !(done && done())) {
        frame();
        ++n;
    }
    return n;
}

}  // namespace frost
