/*
 * Opens an SDL window with an OpenGL context and drives the frame loop in it. create() makes the
 * host and open() fills it step by step; if a step fails, the destructor undoes what was reached.
 * Each frame() first drains SDL's events, window and app events into the host's own pause, size
 * and quit state and the rest into SdlInput, then measures time, runs the loop, swaps buffers and
 * steps scene loading. The loop's hooks lead back here for the input update and for drawing.
 */
#include "engine/app/WindowHost.h"

#include "engine/app/SdlInput.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#if defined(__linux__) || defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace frost {
namespace {

// SDL counts starts per subsystem, so the destructor quits with this same mask. Sensors are
// started separately because their failure is accepted.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// OpenGL ES 3.0 as phones have it: always on Android; on the desktop when
// SNOWBALL_GLES is set (and not "0"), so the ES path is tested here too.
bool wantsEs() {
#ifdef __ANDROID__
    return true;
#else
    const char* es = std::getenv("SNOWBALL_GLES");
    // A variable that is set but empty counts as unset.
    return es && *es && std::string_view(es) != "0";
#endif
}

// SDL reads these attributes when the window and context are created, so they must be set before
// both. The depth and stencil sizes are minimums: a driver may give more.
void requestContext() {
    if (wantsEs()) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// GL drivers keep allocations past being unloaded with the last window; pinned
// until exit, leak checkers can still name (and suppress) them.
void keepGraphicsLibrariesLoaded() {
#if defined(__linux__) || defined(__ANDROID__)
    // Opens each loaded library again by its own name. RTLD_NOLOAD keeps this from loading
    // anything new and RTLD_NODELETE pins what is there, so it has to run after the context has
    // pulled in the driver.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and needs no pinning.
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk; another value would end it at this library.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::create(const WindowOptions& options, std::string& error) {
    // The constructor is private, out of reach of make_unique. It only sets the hooks; what can
    // fail is in open().
    std::unique_ptr<WindowHost> host(new WindowHost(InputSystem::main()));
    if (!host->open(options, error)) return nullptr;
    return host;
}

// The hooks capture `this`, so the host must stay at one address: it cannot be copied and is
// handed out by pointer.
WindowHost::WindowHost(InputSystem& input) : input_(input) {
    loop_.onInput = [this] { input_.update(Time::unscaledTime()); };
    loop_.onRender = [this] { render(); };
}

// Also called by frame() when there is no current scene, so onRender must cope without one. The
// viewport is set each time because the drawable may have changed size.
void WindowHost::render() {
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glClearColor(0.05f, 0.07f, 0.12f, 1.0f);  // winter night until the renderer draws
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (onRender) onRender(drawableWidth_, drawableHeight_);
}

// The order matters: hints before the subsystems, GL attributes before the window, and a current
// context before the first gl call. An early return leaves the members set so far for the
// destructor to release.
bool WindowHost::open(const WindowOptions& options, std::string& error) {
    // Touches stay touches; Android's back button reaches us as a key.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("Window failed: SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)  // no sensors is fine: no tilt
        log::info(std::string("No sensors: ") + SDL_GetError());

    requestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error = std::string("Window failed: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("Window failed: no OpenGL context: ") + SDL_GetError();
        return false;
    }
    // Asks for one swap per screen refresh, which is what paces the loop in run().
    SDL_GL_SetSwapInterval(1);
    keepGraphicsLibrariesLoaded();
    Device::setGraphicsInterface(wantsEs() ? GraphicsInterface::OpenGLES3
                                           : GraphicsInterface::OpenGLCore);
    log::info(std::string("Window: ") + SDL_GetCurrentVideoDriver() + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // SdlInput looks for touch devices and sensors when it is made, so the subsystems must be
    // running by now.
    sdlInput_ = std::make_unique<SdlInput>(input_);
    updateDrawableSize();
    // The first frame's delta counts from here, leaving out the time spent opening the window.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Goes backwards through open(): pads and sensor close while SDL runs, the context goes before its
// window, the subsystems last. Quitting the sensor subsystem does nothing if it never started.
WindowHost::~WindowHost() {
    if (window_) log::info("Window closed after " + std::to_string(frames_) + " frames");
    sdlInput_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
        SDL_QuitSubSystem(kSubsystems);
    }
    Device::setGraphicsInterface(GraphicsInterface::Null);
}

// Asks for the drawable because the resize event carries window points, which are fewer than the
// pixels on a high-DPI screen.
void WindowHost::updateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    Device::setScreenSize({drawableWidth_, drawableHeight_});
}

// Only a change reaches the scene, so losing focus and then being minimised pauses it once.
// Without a current scene the state is kept but nothing is told.
void WindowHost::setPaused(bool paused, SceneManager& scenes) {
    if (paused == paused_) return;
    paused_ = paused;
    if (Scene* scene = scenes.current()) scene->sendApplicationPause(paused);
}

void WindowHost::handle(const SDL_Event& e, SceneManager& scenes) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(true, scenes);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            // Coming to the foreground does not end the pause by itself: a window still minimised
            // or without focus stays paused.
            setPaused(!focused_ || minimised_, scenes);
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateDrawableSize();
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    return;
                default:
                    return;
            }
            // Either condition is enough to pause, so a window restored without focus resumes only
            // at FOCUS_GAINED.
            setPaused(!focused_ || minimised_, scenes);
            return;
        default: {
            SdlInput::Surface surface;
            SDL_GetWindowSize(window_, &surface.windowWidth, &surface.windowHeight);
            surface.drawableWidth = drawableWidth_;
            surface.drawableHeight = drawableHeight_;
            sdlInput_->handle(e, surface);
        }
    }
}

void WindowHost::frame(SceneManager& scenes) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, scenes);
    // Runs before the loop, so a touch device change is queued in time for this frame's input
    // update.
    sdlInput_->sync();

    uint64_t now = SDL_GetPerformanceCounter();
    // Ticks over ticks per second: 160000 ticks at 10 MHz are 0.016 s. Taking the difference as
    // integers first keeps precision however large the counter is.
    float realDelta = float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    // lastCounter_ moves on even with a fixed delta, so going back to real time does not begin
    // with one huge frame.
    if (fixedFrameDelta > 0) realDelta = fixedFrameDelta;

    if (Scene* scene = scenes.current()) {
        loop_.frame(*scene, realDelta);
        fixedSteps_ += loop_.lastFixedSteps();
    } else {
        input_.update(Time::unscaledTime());  // nothing to call back, but keep the queue short
        render();
    }
    SDL_GL_SwapWindow(window_);
    ++frames_;
    scenes.step();
    // A minimised window swaps without waiting; do not spin.
    if (minimised_) SDL_Delay(10);
}

uint64_t WindowHost::run(SceneManager& scenes,
                         const std::function<bool(uint64_t frames)>& afterFrame) {
    uint64_t n = 0;
    // Tested between frames, so a frame that meets the quit event still finishes and counts. quit_
    // is never reset: once it is set, another run() returns 0.
    while (!quit_ && !Application::quitRequested()) {
        frame(scenes);
        ++n;
        if (afterFrame && !afterFrame(n)) break;
    }
    return n;
}

}  // namespace frost
