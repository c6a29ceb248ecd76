// snowball-siege: the game. See docs/command-line.md.
#include "app/GameSession.h"
#include "app/WeaponIcons.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/environment/ScreenshotCamera.h"

#include <SDL_main.h>  // on Android, main becomes the SDL_main that SDLActivity calls

#include <algorithm>
#include <chrono>
#include <cstdio>

// GL rows run bottom-up; the developer camera wants the top row first.
static bool topRowFirst(const frost::PixelImage& from, VELKT::ScreenshotCamera::Image& to) {
    to.width = from.width;
    to.height = from.height;
    to.rgba.resize(from.rgba.size());
    size_t row = static_cast<size_t>(from.width) * 4;
    // For a 1280 by 720 picture a row is 5120 bytes and output row 0 comes from source row 719.
    // The same formula run twice would restore the original order.
    for (int y = 0; y < from.height; ++y)
        std::copy_n(&from.rgba[static_cast<size_t>(from.height - 1 - y) * row], row,
                    &to.rgba[static_cast<size_t>(y) * row]);
    // Lets the callers chain this after a read with &&: an empty picture counts as a failed
    // capture.
    return !from.empty();
}

int main(int argc, char** argv) {
    std::string error;
    // Declared before the session and must outlive it, because GameSession keeps a reference to
    // the options and its destructor still reads them.
    snowball::GameOptions cl;
    switch (snowball::GameOptions::parse(argc, argv, cl, error)) {
        case snowball::GameOptions::Parsed::Help:
            std::fputs(snowball::GameOptions::usage().c_str(), stdout);
            return 0;
        case snowball::GameOptions::Parsed::Error:
            std::fprintf(stderr, "%s\n%s", error.c_str(), snowball::GameOptions::usage().c_str());
            return 2;
        case snowball::GameOptions::Parsed::Run:
            break;
    }
    std::unique_ptr<frost::WindowHost> window;
    const frost::WindowOptions windowOptions{"Snowball Siege", cl.width, cl.height, cl.fullscreen};
    // Headless skips the creation altogether and leaves `window` null, which later selects the
    // loop to run.
    if (!cl.headless && !(window = frost::WindowHost::create(windowOptions, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    snowball::GameSession session(cl);
    // The constructor cannot report failure, so a problem it met with a content file comes out
    // here, before any frame runs.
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
        // Done once before the loop. The count is not needed, as a gun that could not be drawn
        // simply leaves its icon unreplaced.
        snowball::renderWeaponIcons(*renderer);
        window->onRender = [&](int width, int height) {
            if (frost::Scene* scene = session.scenes().current())
                renderer->render(*scene, width, height);
            // framesRun() + 1 numbers the frame being drawn, the same way the headless loop does,
            // so --frames picks the screenshot's frame by one rule in both.
            session.frameRendered(*renderer, window->framesRun() + 1);
        };
        using VELKT::ScreenshotCamera;
        // The two camera hooks are static and hold references to the local renderer and session,
        // so they are valid only within this block.
        ScreenshotCamera::captureScreen = [&](ScreenshotCamera::Image& image) {
            frost::PixelImage pixels;
            return renderer->readPixels(pixels) && topRowFirst(pixels, image);
        };
        ScreenshotCamera::renderCamera = [&](const frost::Camera& camera, int width, int height,
                                             bool transparent, ScreenshotCamera::Image& image) {
            frost::PixelImage pixels;
            frost::Scene* scene = session.scenes().current();
            // Without a current scene, or when the render fails, the chain stops early and `image`
            // is left untouched.
            return scene &&
                   renderer->renderCamera(*scene, camera, width, height, transparent, pixels) &&
                   topRowFirst(pixels, image);
        };
        // Recorded and replayed frames count 1/60 s each (or 1/fps) and run as fast as they can.
        if (session.fixedFrames()) {
            window->fixedFrameDelta = session.frameDelta();
            renderer->setPacing(false);
        }
        // Taken after the renderer and icons are set up, so the reported wall time covers the loop
        // and not the preparation.
        auto wallStart = std::chrono::steady_clock::now();
        // afterFrame() decides whether to go on: it feeds replayed input, switches scenes and
        // returns false to end the run.
        window->run(session.scenes(), [&](uint64_t frame) { return session.afterFrame(frame); });
        // Also unhooks the input recording and saves it, so it follows the last frame.
        session.recordRun(window->framesRun(), window->fixedStepsRun(), wallStart);
        session.finishPendingWork();
        // The renderer goes first, while the context lives.
        window->onRender = nullptr;
        // Cleared before the block ends, when the renderer they refer to is destroyed.
        ScreenshotCamera::captureScreen = nullptr;
        ScreenshotCamera::renderCamera = nullptr;
    } else {
        session.runHeadless();
    }
    // Printed after either loop has recorded its counts, and while the session still holds the
    // scene the result is read from. dump() without an indent keeps the object on one line.
    if (cl.json) std::printf("%s\n", session.result().dump().c_str());
    // A failed screenshot changes only the exit code; the result has been printed by then.
    return session.screenshotFailed() ? 1 : 0;
}
