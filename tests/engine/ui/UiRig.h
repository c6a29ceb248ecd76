// A live scene with one canvas on a headless screen, the game's input
// bindings and a frame loop that renders through the null backend, so tests
// drive the UI the way a headless run does: inject input, step a frame.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace frost::test {

// Each test gets a fresh fixture object, so the scene, loop and renderer start new, while the
// clock and InputSystem::main() are shared by the whole process and are reset here instead.
class UiRig : public ::testing::Test {
  protected:
    Vec2 screen{1920, 1080};

    void SetUp() override {
        registerUiComponents();
        Time::reset();
        InputSystem::main().reset();
        std::string error;
        // A failed assertion leaves SetUp early with `canvas` still null. That is harmless because
        // GoogleTest then skips the test body, though TearDown still runs.
        ASSERT_TRUE(InputSystem::main().loadBindings(
            std::string(SNOWBALL_SOURCE_DIR) + "/content/config/input-bindings.json", error))
            << error;
        canvasObject = &scene.createObject("Canvas");
        canvasObject->addComponent<RectTransform>();
        canvas = &canvasObject->addComponent<Canvas>();
        // Input is stamped with unscaled time, so its timing does not follow the game's time
        // scale.
        loop.onInput = [] { InputSystem::main().update(Time::unscaledTime()); };
        // The lambda captures `this` and reads `screen` on every frame, so a test can change the
        // resolution between two frames.
        loop.onRender = [this] {
            renderer.render(scene, static_cast<int>(screen.x), static_cast<int>(screen.y));
        };
    }
    void TearDown() override { InputSystem::main().reset(); }

    UiSystem& ui() { return UiSystem::of(scene); }
    void frame(int count = 1) {
        // The step is fixed at a sixtieth of a second, so frame(60) is one second however fast the
        // machine is.
        for (int i = 0; i < count; ++i) loop.frame(scene, 1.0f / 60.0f);
    }
    // Lays out now for the current screen (no frame).
    void layout() { ui().buildFrame(static_cast<int>(screen.x), static_cast<int>(screen.y)); }

    RectTransform& element(const char* name, Object* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 position, Vec2 size, Vec2 pivot = Vec2(0.5f)) {
        // A null parent means the canvas itself.
        Object& o = scene.createObject(name, parent ? parent : canvasObject);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchorMin(anchorMin);
        rt.setAnchorMax(anchorMax);
        rt.setPivot(pivot);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return rt;
    }
    RectTransform& box(const char* name, Vec2 position, Vec2 size, Object* parent = nullptr) {
        return element(name, parent, Vec2(0.5f), Vec2(0.5f), position, size);
    }
    // Screen rectangle of an element, in pixels.
    std::pair<Vec2, Vec2> pixels(const Object& o) {
        // ASSERT macros need a void function, so a missing layout is only recorded here and the
        // test goes on with the returned values.
        Vec2 lo(-1), hi(-1);
        EXPECT_TRUE(ui().screenRect(o, lo, hi)) << o.name() << " was not laid out";
        return {lo, hi};
    }
    void press(Key k) {
        // Press and release go into separate frames, so one call advances the loop by two frames.
        InputSystem::main().inject(InputEvent::keyDown(k));
        frame();
        InputSystem::main().inject(InputEvent::keyUp(k));
        frame();
    }

    Scene scene;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    FrameLoop loop;
    NullRenderer renderer;
};

// Each edge may be off by a twentieth of a pixel, which allows for float rounding but not for a
// misplaced pixel.
inline void expectRect(std::pair<Vec2, Vec2> actual, Vec2 lo, Vec2 hi, const std::string& what) {
    EXPECT_NEAR(actual.first.x, lo.x, 0.05f) << what;
    EXPECT_NEAR(actual.first.y, lo.y, 0.05f) << what;
    EXPECT_NEAR(actual.second.x, hi.x, 0.05f) << what;
    EXPECT_NEAR(actual.second.y, hi.y, 0.05f) << what;
}

}  // namespace frost::test
