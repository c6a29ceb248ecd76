// The shipped overlay template over a stand-in level: the game camera runs the
// overlay each frame, Santa holds six weapons (his own behaviour asleep, so
// only what a test sets moves), and the level's score, presents, clock,
// pause, daylight and hints are plain values a test writes.
#pragma once

#include "app/ComponentRegistration.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/GameCameraScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/WeaponScript.h"
#include "game/ui/hud/GameOverlay.h"
#include "tests/game/hud/FakeLevel.h"
#include "tests/game/ui/LocalizationStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace hud_test {

using namespace frost;
using namespace VELKT;
using namespace VELKT::UI;

// A test changes `level`, `battery` or a gun, advances the loop with `frame()`, then checks what
// the overlay's objects show. Each test gets a new instance, so member values don't carry over,
// but the statics SetUp writes are shared.
class OverlayFixture : public ::testing::Test {
  protected:
    // The strings are loaded in English, which is why tests can compare whole labels such as
    // "Shotgun: 12".
    static void SetUpTestSuite() {
        snowball::registerAllComponents();
        VELKT::UI::testing::StartLocalization(VELKT::UI::testing::ShippedStrings(), {"en"});
    }

    void SetUp() override {
        Time::reset();
        Device::setScreenSize({1280, 720});
        // Captures the fixture, not a value: a reading written to `battery` later is returned by
        // the next call.
        GameOverlay::batterySource = [this] { return battery; };
        FakeLevel::active = &level;
        LoadError error;
        auto built = loader.buildFromText(
            R"({"objects": [{"name": "Overlay", "template": "Overlay"},
                            {"name": "Camera", "components": [{"type": "GameCameraScript", "fields": {"overlay": "Overlay"}}]}]})",
            "OverlayTest", "OverlayTest.json", error);
        // A fatal failure here skips the test body, but TearDown still runs, with `scene` still
        // null.
        ASSERT_TRUE(built) << error.message();
        Scene& s = *built->scene;
        level.levelObject = &s.createObject("Tree", built->holder);
        Object& santaObject = s.createObject("Santa", built->holder);
        santa = &santaObject.addComponent<SantaControlScript>();
        santa->setEnabled(false);
        for (int i = 0; i < WEAPON_TYPE_COUNT; ++i) {
            Object& w = s.createObject(WeaponTypeName(static_cast<WeaponType>(i)), &santaObject);
            auto& weapon = w.addComponent<WeaponScript>();
            weapon.type = static_cast<WeaponType>(i);
            weapon.setEnabled(false);
            // Only the first weapon starts out held. A test takes another in hand by activating
            // its object, as the ammunition panel test does with the shotgun.
            w.setActive(i == 0);
            santa->guns.push_back(weapon);
        }
        // The camera has to be found before `wake()`, so that its `santa` is already set when the
        // scene wakes.
        for (Object* root : built->roots)
            if (auto* c = root->getComponent<GameCameraScript>()) camera = c;
        built->roots.push_back(level.levelObject);
        built->roots.push_back(&santaObject);
        ASSERT_NE(camera, nullptr);
        camera->santa = *santa;
        built->wake();
        // Only ownership moves; the Scene itself stays where it is, so the pointers gathered above
        // remain valid.
        scene = std::move(built->scene);
        for (Object* root : scene->roots())
            if (auto* o = root->getComponent<GameOverlay>()) overlay = o;
        ASSERT_NE(overlay, nullptr);
        loop.onRender = [this] { renderer.render(*scene, 1280, 720); };
    }

    // The scene goes first, while the level and battery its objects may read still exist. The
    // static source is then cleared because it captures this fixture.
    void TearDown() override {
        scene.reset();
        GameOverlay::batterySource = nullptr;
    }

    // At the default step 60 frames are one second, so `frames(60 * 5)` uses up half of a 10
    // second effect.
    void frame(float dt = 1.0f / 60.0f) { loop.frame(*scene, dt); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    WeaponScript& gun(WeaponType type) { return *santa->Gun(type); }
    Object& find(const std::string& path) {
        Object* o = scene->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Text& text(const std::string& path) { return *find(path).getComponent<Text>(); }

    SceneLoader loader{std::filesystem::path(SNOWBALL_SOURCE_DIR) /
                       "content"};  // keeps the panel templates
    FakeLevel level;
    // `OverlayRules::ReadBattery` gives a charging battery as not visible, level 0; a test that
    // wants it shown must set another status.
    GameOverlay::BatteryReading battery{BatteryStatus::Charging, 0.5f};
    std::unique_ptr<Scene> scene;
    // These three are not owned: they point into `scene` and are valid from SetUp until TearDown
    // resets it.
    SantaControlScript* santa = nullptr;
    GameCameraScript* camera = nullptr;
    GameOverlay* overlay = nullptr;
    FrameLoop loop;
    NullRenderer renderer;
};

}  // namespace hud_test
