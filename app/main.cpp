// snowball-siege: the game. See docs/command-line.md.
#include "app/GameSession.h"
#include "engine/app/CommandLine.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/GlRenderer.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto parsed = frost::CommandLine::parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), frost::CommandLine::usage());
        return 2;
    }
    const frost::CommandLine& cl = *parsed;
    std::unique_ptr<frost::WindowHost> window;
    if (!cl.headless && !(window = frost::WindowHost::create(frost::WindowOptions::from(cl, "Snowball Siege"), error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    snowball::GameSession session(cl);
    if (!session.open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (window) {
        auto renderer = frost::gl::GlRenderer::create(error);
        if (!renderer) {
            std::fprintf(stderr, "Renderer failed: %s\n", error.c_str());
            return 1;
        }
        window->onRender = [&](int width, int height) {
            if (frost::Scene* scene = session.scenes().current()) renderer->render(*scene, width, height);
            session.frameRendered(*renderer, window->framesRun() + 1);
        };
        auto wallStart = std::chrono::steady_clock::now();
        window->run(session.scenes(), [&](uint64_t frame) { return session.afterFrame(frame); });
        session.recordRun(window->framesRun(), window->fixedStepsRun(), wallStart);
        window->onRender = nullptr;  // the renderer goes first, while the context lives
    } else {
        session.runHeadless();
    }
    if (cl.json) std::printf("%s\n", session.result().dump().c_str());
    return session.screenshotFailed() ? 1 : 0;
}
