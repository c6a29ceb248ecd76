// Level 0 as the game benchmarks play it: the shipped scene with its real
// present pile, topped up again as snowmen carry presents off so that long
// runs keep their crowd, on a fixed 60 Hz frame from a fixed seed.
#pragma once

#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"
#include "game/shared/PresentScript.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace bench {

struct Level0Fixture {
    std::unique_ptr<frost::SceneLoader> loader;
    std::unique_ptr<frost::Scene> scene;
    VELKT::LevelManagementScript* tree = nullptr;
    frost::FrameLoop loop;
    int pile = 0;  // presents at the start of the game

    // `adjust` runs on the loaded templates before the scene is built.
    template <class Adjust>
    Level0Fixture(uint64_t seed, const std::string& folder, bool autoplay, Adjust adjust) {
        snowball::prepareFreshRun(seed, std::filesystem::temp_directory_path() / folder);
        frost::ParticleSystem::setDrawn(false);  // headless: nothing draws them
        loader = std::make_unique<frost::SceneLoader>(frost::SceneLoader::findContentRoot());
        adjust(*loader);
        frost::LoadError error;
        auto built = loader->build("Level0", error);
        if (!built) throw std::runtime_error(error.message());
        built->wake();
        scene = std::move(built->scene);
        if (autoplay) scene->createObject("Autoplay").addComponent<VELKT::AutoplayPlayer>();
        frame();
        tree = VELKT::LevelManagementScript::christmasTree.get();
        tree->StartGame();
        pile = tree->PresentCount();
        // No pickup boxes: a slow-motion outcome would change the steps per frame.
        tree->pickupTemplates.clear();
    }
    Level0Fixture(uint64_t seed, const std::string& folder, bool autoplay)
        : Level0Fixture(seed, folder, autoplay, [](frost::SceneLoader&) {}) {}

    void frame() { loop.frame(*scene, 1.0f / 60.0f); }

    // Spawns snowmen quickly until `count` walk, then lets them get going.
    void fillCrowd(int count) {
        tree->snowmanMaxCount = count;
        tree->snowmanMinInterval = 0.05f;
        for (int i = 0; i < 60 * 120 && tree->SnowmanCount() < count; ++i) {
            refill();
            frame();
        }
        for (int i = 0; i < 120; ++i) {
            refill();
            frame();
        }
    }

    // Tops the pile up to its start count: new presents dropped at the tree,
    // as a present Santa did not carry back would be.
    void refill() {
        if (tree->PresentCount() >= pile || tree->presentTemplates.empty()) return;
        auto& physics = scene->system<frost::PhysicsWorld>();
        const frost::Vec3 at = tree->object().position();
        for (int i = tree->PresentCount(), n = 0; i < pile; ++i, ++n) {
            const auto& choice =
                tree->presentTemplates[static_cast<size_t>(n) % tree->presentTemplates.size()];
            if (!choice) continue;
            const float angle = 2.399963f * static_cast<float>(n);
            frost::Vec3 spot =
                at + frost::Vec3(std::cos(angle), 0, std::sin(angle)) * 1.5f + frost::kUp;
            auto hit = physics.raycast(spot, -frost::kUp, 16.0f,
                                       VELKT::LevelManagementScript::TERRAIN_LAYER_MASK, true);
            if (hit) spot = hit->point;
            frost::Object& o = scene->instantiate(*choice, spot, frost::Quat(1, 0, 0, 0), nullptr);
            if (auto* present = o.getComponent<VELKT::PresentScript>())
                tree->DropPresent(*present, false);
        }
    }
};

}  // namespace bench
