// Level 0 from the shipped content with its menu, run headless with a fixed
// frame delta: scene loads step between frames as the hosts do, the UI lays
// out for a 1280 × 720 screen, and the strings are loaded. Each test starts as
// a new process would (or as a scene after a level choice, with autoStart).
#pragma once

#include "app/GameSession.h"
#include "engine/app/HeadlessHost.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/level/LevelManagementScript.h"
#include "game/ui/menu/MenuScript.h"
#include "tests/game/ui/LocalizationStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace menu_test {

using namespace frost;
using namespace VELKT;
using VELKT::UI::Menu::MenuPanel;
using VELKT::UI::Menu::MenuScript;

// A panel open and faded all the way in, as a window shows it.
inline bool PanelFullyShown(MenuPanel panel) {
    MenuScript* menu = MenuScript::Instance();
    if (!menu || !menu->IsMenuActive()) return false;
    auto& group = menu->menus[static_cast<size_t>(panel)].canvasGroup;
    return group && group->object().activeInHierarchy() && group->alpha >= 1;
}

class MenuFixture : public ::testing::Test {
  protected:
    // `firstStart`: the first menu of the run; else `autoStart` says whether
    // the scene came from a level choice.
    void Open(bool firstStart, bool autoStart = false, const char* sceneName = "Level0") {
        dataDir = std::filesystem::temp_directory_path() /
                  ("snowball-menu-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        snowball::prepareFreshRun(7, dataDir);
        ReuseLevelNavMesh();
        if (beforeScene) beforeScene();
        MenuScript::stayHidden = false;
        MenuScript::_firstStart = firstStart;
        MenuScript::_autoStartNext = autoStart;
        MenuScript::_hiderColor = Color::white();
        UI::testing::StartLocalization(UI::testing::ShippedStrings(), {"en"});
        InputSystem::main().reset();
        std::string error;
        ASSERT_TRUE(InputSystem::main().loadBindings(
            std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content/config/input-bindings.json",
            error))
            << error;
        loader =
            std::make_unique<SceneLoader>(std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content");
        scenes = std::make_unique<SceneManager>(*loader);
        MenuScript::loadSceneAsync = [this](const std::string& name) {
            ++loadsStarted;
            return scenes->loadSceneAsync(name);
        };
        MenuScript::sceneExists = [this](const std::string& name) {
            return std::filesystem::is_regular_file(loader->contentRoot() / "scenes" /
                                                    (name + ".json"));
        };
        Device::setScreenSize({1280, 720});
        LoadError e;
        ASSERT_TRUE(scenes->loadScene(sceneName, &e)) << e.message();
        host = std::make_unique<HeadlessHost>(*scenes);
        host->loop().onInput = [] { InputSystem::main().update(Time::unscaledTime()); };
        host->loop().onRender = [this] {
            if (Scene* s = scenes->current()) renderer.render(*s, 1280, 720);
        };
        Frames(1);
        KeepLevelNavMesh();
    }

    void TearDown() override {
        MenuScript::loadSceneAsync = nullptr;
        MenuScript::sceneExists = nullptr;
        host.reset();
        scenes.reset();
        MenuScript::stayHidden = true;
        InputSystem::main().reset();
        DataFolder::setOverride({});
        std::filesystem::remove_all(dataDir);
    }

    // Building level 0's navmesh is most of a menu test under an emulator: the
    // tests of one build tree share one cache of it beside their binary (a
    // damaged or stale one is refused by the level, which then builds afresh).
    static std::filesystem::path SharedNavMesh() {
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "menu-navmesh";
    }
    void ReuseLevelNavMesh() {
        std::error_code ec;
        if (!std::filesystem::is_directory(SharedNavMesh(), ec)) return;
        std::filesystem::create_directories(dataDir, ec);
        std::filesystem::copy(SharedNavMesh(), dataDir / "navmesh",
                              std::filesystem::copy_options::recursive, ec);
    }
    void KeepLevelNavMesh() {
        Scene* scene = scenes->current();
        if (!scene || scene->system<Navigation>().navMeshFromCache()) return;
        std::error_code ec;
        if (!std::filesystem::is_directory(dataDir / "navmesh", ec)) return;
        const auto staged = SharedNavMesh().string() + "." + std::to_string(::getpid());
        std::filesystem::remove_all(staged, ec);
        std::filesystem::copy(dataDir / "navmesh", staged, std::filesystem::copy_options::recursive,
                              ec);
        std::filesystem::remove_all(SharedNavMesh(), ec);
        std::filesystem::rename(staged, SharedNavMesh(), ec);
        if (ec) std::filesystem::remove_all(staged, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->frame();
    }
    // Frames until `done` holds, at most `limit`; true when it held.
    bool FramesUntil(const std::function<bool()>& done, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            host->frame();
        }
        return done();
    }
    void Key(Key k) {
        InputSystem::main().inject(InputEvent::keyDown(k));
        Frames(1);
        InputSystem::main().inject(InputEvent::keyUp(k));
        Frames(1);
    }

    MenuScript& Menu() { return *MenuScript::Instance(); }
    LevelManagementScript& Level() { return *LevelManagementScript::christmasTree.get(); }
    Selectable* Focused() {
        return EventSystem::current() ? EventSystem::current()->selected() : nullptr;
    }
    Object* PanelObject(MenuPanel panel) {
        auto& entry = Menu().menus[static_cast<size_t>(panel)];
        return entry.canvasGroup ? &entry.canvasGroup->object() : nullptr;
    }
    bool Shown(MenuPanel panel) {
        Object* o = PanelObject(panel);
        return Menu().IsMenuActive() && o && o->activeInHierarchy();
    }
    Selectable* FocusEntry(MenuPanel panel, size_t i) {
        return Menu().menus[static_cast<size_t>(panel)].focusOrder[i].get();
    }
    // Runs until the level's game is going and the menu has got out of the way.
    void StartGameThroughMenu() {
        Menu().StartNewGame();
        if (Menu().CurrentPanel() == MenuPanel::Help) Menu().HelpOk();
        ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing() && !Level().IsPaused(); }));
    }

    std::filesystem::path dataDir;
    // Runs in the fresh data folder before the scene loads.
    std::function<void()> beforeScene;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<HeadlessHost> host;
    NullRenderer renderer;
    int loadsStarted = 0;
};

}  // namespace menu_test
