/*
 * Opens real SDL windows over a scene with one component and checks drawing, sizes, pausing,
 * quitting, input, the cursor and the refresh rate. Tests push events into SDL's queue, and the
 * host's next frame takes them out and carries them to the scene, the actions or the quit flag.
 * Watcher records what a component sees of this. Time, Application and the main InputSystem are
 * shared by the process, so the fixture resets them.
 */
#include "engine/app/WindowHost.h"
#include "engine/core/ContentReader.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace frost {
namespace {

struct Watcher : Component {
    int updates = 0;
    std::vector<bool> pauses;
    bool pausePressedInUpdate = false;
    void update() override {
        ++updates;
        // Only one test loads bindings, so in the others there may be no such action to find.
        if (InputAction* pause = InputSystem::main().findAction("Pause"))
            pausePressedInUpdate = pausePressedInUpdate || pause->isPressed();
    }
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// An offscreen window (unless the runner chose a driver) over a one-object scene.
class WindowHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The final 0 keeps a driver that is already set in the environment. This has to come
        // before the host starts SDL video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Time::reset();
        Application::clearQuit();
        InputSystem::main().reset();
        scenes.setCurrent(std::make_unique<Scene>("Window test"));
        // The scene manager owns the scene, so this pointer is good only while that scene is
        // current.
        watcher = &scenes.current()->createObject("watcher").addComponent<Watcher>();
    }
    void TearDown() override {
        InputSystem::main().reset();
        Application::clearQuit();
    }

    std::unique_ptr<WindowHost> open(int width, int height) {
        std::string error;
        auto host = WindowHost::create({"test", width, height, false}, error);
        // An ASSERT cannot be used in a function that returns a value, so a failure is only
        // recorded here and callers must check the host before using it.
        EXPECT_TRUE(host) << error;
        return host;
    }

    static void pushWindowEvent(const WindowHost& host, SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(host.window());
        // SDL copies the event into its queue, so a local one is enough.
        SDL_PushEvent(&e);
    }

    SceneLoader loader{frost::ContentReader::root().string()};
    // Declared after the loader it refers to, so it is built after it and destroyed before it.
    SceneManager scenes{loader};
    Watcher* watcher = nullptr;
};

TEST_F(WindowHostTest, EachFrameClearsTheScreenThenCallsTheRenderHook) {
    auto host = open(320, 200);
    ASSERT_TRUE(host);
    EXPECT_EQ(Device::graphicsInterface(), GraphicsInterface::OpenGLCore);
    int renders = 0;
    uint8_t pixel[4] = {};
    host->onRender = [&](int width, int height) {
        ++renders;
        EXPECT_EQ(width, host->drawableWidth());
        EXPECT_EQ(height, host->drawableHeight());
        // Read inside the hook, where nothing has been drawn since the clear, so the middle pixel
        // shows the clear colour.
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    };
    // The callback gets the number of frames finished and stops the run when that reaches 5.
    uint64_t frames = host->run(scenes, [](uint64_t n) { return n < 5; });
    EXPECT_EQ(frames, 5u);
    EXPECT_EQ(renders, 5);
    EXPECT_EQ(watcher->updates, 5);
    // The clear colour in bytes, give or take 1 for rounding to eight bits.
    EXPECT_NEAR(pixel[0], 13, 1);
    EXPECT_NEAR(pixel[1], 18, 1);
    EXPECT_NEAR(pixel[2], 31, 1);
    // The real clock drove the frames.
    EXPECT_GT(Time::unscaledTime(), 0.0);
    // Destroying the host also withdraws the graphics interface that Device reports.
    host.reset();
    EXPECT_EQ(Device::graphicsInterface(), GraphicsInterface::Null);
}

TEST_F(WindowHostTest, LandscapeAndPortraitSizesReachTheScreenQuery) {
    const std::pair<int, int> sizes[] = {{480, 270}, {270, 480}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        auto host = open(w, h);
        ASSERT_TRUE(host);
        host->frame(scenes);
        // Drawable pixels are at least the window's points (more on high-density screens).
        EXPECT_GE(host->drawableWidth(), w);
        EXPECT_GE(host->drawableHeight(), h);
        // The pixel size may be larger than the one asked for, but it must keep the same
        // orientation.
        EXPECT_EQ((host->drawableWidth() < host->drawableHeight()), (w < h));
        EXPECT_EQ(Device::screenSize().width, host->drawableWidth());
        EXPECT_EQ(Device::screenSize().height, host->drawableHeight());
    }
}

TEST_F(WindowHostTest, LosingFocusOrMinimisingPausesTheApplicationOnce) {
    auto host = open(320, 200);
    ASSERT_TRUE(host);
    host->frame(scenes);
    // Lost focus and minimising are two separate reasons to pause, and the pause lasts until both
    // have gone. Focus returns first here while the window is still minimised, so only the restore
    // resumes, and the component hears one true and one false.
    pushWindowEvent(*host, SDL_WINDOWEVENT_FOCUS_LOST);
    host->frame(scenes);
    EXPECT_TRUE(host->applicationPaused());
    pushWindowEvent(*host, SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second call
    host->frame(scenes);
    pushWindowEvent(*host, SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
    host->frame(scenes);
    EXPECT_TRUE(host->applicationPaused());
    pushWindowEvent(*host, SDL_WINDOWEVENT_RESTORED);
    host->frame(scenes);
    EXPECT_FALSE(host->applicationPaused());
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowHostTest, ClosingTheWindowOrAskingToQuitEndsTheRun) {
    auto host = open(320, 200);
    ASSERT_TRUE(host);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host->run(scenes), 1u);  // the frame that saw it still ran
    EXPECT_TRUE(host->quitRequested());

    // The first host is still alive and has seen its quit, yet the second one runs, so that
    // request belongs to the host that received it.
    auto again = open(320, 200);
    ASSERT_TRUE(again);
    uint64_t frames = again->run(scenes, [](uint64_t n) {
        // The callback goes on returning true, so only the quit request can end the run, and no
        // fourth frame follows.
        if (n == 3) Application::quit();
        return true;
    });
    EXPECT_EQ(frames, 3u);
}

TEST_F(WindowHostTest, SdlEventsReachTheActionsInTheFramesInputPhase) {
    std::string error;
    ASSERT_TRUE(InputSystem::main().loadBindings(
        frost::ContentReader::path("config/input-bindings.json").string(), error))
        << error;
    auto host = open(320, 200);
    ASSERT_TRUE(host);
    host->frame(scenes);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    down.key.windowID = SDL_GetWindowID(host->window());
    SDL_PushEvent(&down);
    host->frame(scenes);
    // The key was queued before the frame, so seeing it in update shows that events are taken in
    // before components run. Taken in afterwards, it would reach only the next frame's update.
    EXPECT_TRUE(watcher->pausePressedInUpdate);
}

TEST_F(WindowHostTest, CursorFollowsTheGamesWish) {
    auto host = open(320, 200);
    ASSERT_TRUE(host);
    InputSystem::main().setCursorVisible(false);
    // The wish is only stored when it is set, and a frame carries it to SDL, so the cursor is
    // queried after the frame.
    host->frame(scenes);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    InputSystem::main().setCursorVisible(true);
    host->frame(scenes);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowHostTest, UnknownRefreshRateCountsAsSixtyAndIsLoggedOnce) {
    auto host = open(320, 200);
    ASSERT_TRUE(host);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0) << SDL_GetError();
    // SDL reports 0 when it does not know the rate. A display that gives a real one cannot show
    // the fallback to 60, so the test is skipped there.
    if (mode.refresh_rate > 0)
        GTEST_SKIP() << "this display reports " << mode.refresh_rate << " Hz";
    log::Capture log;
    EXPECT_EQ(Device::refreshRate(), 60);
    EXPECT_EQ(Device::refreshRate(), 60);
    // Once per process: an earlier test may already have said it.
    EXPECT_LE(log.count("Display refresh rate unknown"), 1u);
    DisplaySize display = Device::displaySize();
    EXPECT_GT(display.width, 0);
    EXPECT_GT(display.height, 0);
}

}  // namespace
}  // namespace frost
