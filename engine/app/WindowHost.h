// Runs the frame loop in a resizable SDL window with an OpenGL context, on the
// real clock: the desktop game, and the same code the Android host runs.
#pragma once

#include "engine/core/FrameLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace frost {

class InputSystem;
class SceneManager;
class SdlInput;

struct WindowOptions {
    std::string title;
    int width = 1280, height = 720;  // window points; either orientation works
    bool fullscreen = false;         // the desktop's own mode, no mode switch
};

class WindowHost {
  public:
    // Opens the window and its GL context (3.3 core; ES 3.0 on Android).
    // Null and an explanation in `error` when the platform cannot.
    static std::unique_ptr<WindowHost> create(const WindowOptions& options, std::string& error);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Its input and render hooks are the host's: use onRender below.
    FrameLoop& loop() { return loop_; }
    // Drawing of the frame, called after the screen was cleared and before the
    // buffers swap (read pixels back here). Arguments: drawable size in pixels.
    std::function<void(int width, int height)> onRender;
    // Above 0: every frame counts this long instead of the real time it took
    // (recorded and replayed runs repeat exactly).
    float fixedFrameDelta = 0;

    // Window events, one frame of the current scene on the real clock, the
    // buffer swap, then pending scene loads step once.
    void frame(SceneManager& scenes);
    // Frames until the window closes, quit is asked for, or `afterFrame`
    // (called after each frame with the number of frames run) returns false;
    // returns the frames run.
    uint64_t run(SceneManager& scenes, const std::function<bool(uint64_t frames)>& afterFrame = {});

    bool quitRequested() const { return quit_; }
    // Minimised or without focus: the scene was told through onApplicationPause.
    bool applicationPaused() const { return paused_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    uint64_t framesRun() const { return frames_; }
    uint64_t fixedStepsRun() const { return fixedSteps_; }
    SDL_Window* window() const { return window_; }
    InputSystem& input() { return input_; }

  private:
    explicit WindowHost(InputSystem& input);
    bool open(const WindowOptions& options, std::string& error);
    void handle(const SDL_Event& event, SceneManager& scenes);
    void setPaused(bool paused, SceneManager& scenes);
    void updateDrawableSize();
    void render();

    InputSystem& input_;
    std::unique_ptr<SdlInput> sdlInput_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    FrameLoop loop_;
    uint64_t lastCounter_ = 0;
    uint64_t frames_ = 0, fixedSteps_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool focused_ = true, minimised_ = false, paused_ = false, quit_ = false;
    bool sdlStarted_ = false;
};

}  // namespace frost
