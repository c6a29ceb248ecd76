// The in-game overlay's own work in one frame, drawing excluded: the shipped
// template with an ammunition panel and a bubble meter live, over a level
// whose score, presents and clock hold still (the texts are settled), and the
// same with the score counting up (a new text every frame).
#include "app/ComponentRegistration.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneLoader.h"
#include "game/camera/GameCameraScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/WeaponScript.h"
#include "game/ui/hud/AmmoUIPanelScript.h"
#include "game/ui/hud/EffectUIPanelScript.h"
#include "game/ui/hud/GameOverlay.h"
#include "tests/game/hud/FakeLevel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using namespace hud_test;

// The level is declared before the scene and so outlives it, as FakeLevel::active points to it
// while the scene runs. The camera, overlay and panel pointers are borrowed from the scene.
struct Rig {
    frost::SceneLoader loader{std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content"};
    FakeLevel level;
    std::unique_ptr<frost::Scene> scene;
    VELKT::GameCameraScript* camera = nullptr;
    VELKT::UI::GameOverlay* overlay = nullptr;
    std::vector<frost::Component*> panels;
    frost::FrameLoop loop;

    // Strings, screen size, battery and the fake level are all in place before the scene is built
    // and woken, so the overlay finds them from its first frame.
    Rig() {
        snowball::registerAllComponents();
        auto& l10n = frost::LocalizationSystem::main();
        l10n.reset();
        frost::LocalizationSystem::Options options;
        options.stringsFolder = std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content/strings";
        options.preferredLanguages = std::vector<std::string>{"en"};
        l10n.initialize(options);
        // Loading the strings needs the main-thread queue to be drained. No frame loop is running
        // yet, so it is done here by hand until the system reports ready.
        while (!l10n.isInitialized()) {
            frost::MainThreadQueue::main().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frost::Time::reset();
        frost::Device::setScreenSize({1920, 1080});
        // A constant reading, so the battery display does not change with the machine or during
        // the run.
        VELKT::UI::GameOverlay::batterySource = [] {
            return VELKT::UI::GameOverlay::BatteryReading{frost::BatteryStatus::Discharging, 0.8f};
        };
        FakeLevel::active = &level;
        frost::LoadError error;
        auto built = loader.buildFromText(
            R"({"objects": [{"name": "Overlay", "template": "Overlay"},
                            {"name": "Camera", "components": [{"type": "GameCameraScript", "fields": {"overlay": "Overlay"}}]}]})",
            "OverlayBench", "OverlayBench.json", error);
        if (!built) throw std::runtime_error(error.message());
        // The objects added by hand go under the same holder as the loaded ones, so they too stay
        // asleep until their fields are set.
        level.levelObject = &built->scene->createObject("Tree", built->holder);
        frost::Object& santaObject = built->scene->createObject("Santa", built->holder);
        auto& santa = santaObject.addComponent<VELKT::SantaControlScript>();
        // Santa and his weapons are there to be looked up, not to play: disabled, they add no
        // updates of their own.
        santa.setEnabled(false);
        // One weapon for each type, pushed in the order of the type's value, so the index in guns
        // equals the type.
        for (int i = 0; i < VELKT::WEAPON_TYPE_COUNT; ++i) {
            frost::Object& w = built->scene->createObject("Weapon", &santaObject);
            auto& weapon = w.addComponent<VELKT::WeaponScript>();
            weapon.type = static_cast<VELKT::WeaponType>(i);
            weapon.setEnabled(false);
            santa.guns.push_back(weapon);
        }
        for (frost::Object* root : built->roots)
            if (auto* c = root->getComponent<VELKT::GameCameraScript>()) camera = c;
        camera->santa = santa;
        // Added to the roots before wake, so these two are handled together with the roots read
        // from the text.
        built->roots.push_back(level.levelObject);
        built->roots.push_back(&santaObject);
        built->wake();
        // Takes the scene over from the build result, which is local to this constructor.
        scene = std::move(built->scene);
        for (frost::Object* root : scene->roots())
            if (auto* o = root->getComponent<VELKT::UI::GameOverlay>()) overlay = o;
        santa.Gun(VELKT::WeaponType::ShotGun)->OverrideAmmo(20);
        camera->ShowWeaponAmmoUI(VELKT::WeaponType::ShotGun);
        camera->ShowPickupEffectUI(VELKT::PickupEffectType::Bubbles, 10, 6);
        level.score = 1250;
        level.gameTime = 95;
        level.moveHint = true;
        // 600 frames of 1/60 s are 10 s of game time, run before anything is measured.
        for (int i = 0; i < 600; ++i) loop.frame(*scene, 1.0f / 60.0f);  // everything settles
        // Gathered after the two Show calls and the settling frames, so the list holds the panels
        // then in place. A child with neither script is passed over.
        for (frost::Object* panel : scene->find("Overlay/Pickups")->children()) {
            if (auto* p = panel->getComponent<VELKT::UI::AmmoUIPanelScript>()) panels.push_back(p);
            if (auto* p = panel->getComponent<VELKT::UI::EffectUIPanelScript>())
                panels.push_back(p);
        }
    }
    // The scene is torn down while the level it reads is still alive, and only then is the battery
    // source removed.
    ~Rig() {
        scene.reset();
        VELKT::UI::GameOverlay::batterySource = nullptr;
    }

    // What the overlay and its panels do in a frame.
    void overlayFrame() {
        // Calls the overlay and its panels directly instead of through the frame loop, so the rest
        // of the scene is not timed and no frame time passes between calls.
        overlay->OverlayUpdate(*camera);
        for (frost::Component* p : panels) p->update();
    }
};

// Nothing changes between passes, so this is the cost of finding that there is nothing to update.
// The panel counter shows how many panels took part.
void BM_OverlayFrameUnchanged(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) rig.overlayFrame();
    state.counters["panels"] = static_cast<double>(rig.panels.size());
}
BENCHMARK(BM_OverlayFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_OverlayFrameScoreCounting(benchmark::State& state) {
    Rig rig;
    int score = 1250;
    for (auto _ : state) {
        // Adding 7 gives a different number in every pass, 1257, then 1264, so the score text can
        // never be reused from the pass before.
        rig.level.score = (score += 7);
        rig.overlayFrame();
    }
}
BENCHMARK(BM_OverlayFrameScoreCounting)->Unit(benchmark::kMicrosecond);

}  // namespace
