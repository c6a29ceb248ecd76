// The help, about and services panels in an offscreen window, landscape and
// portrait, over a local games service whose boards hold the player's scores
// among the shipped rivals. The pictures land in a temporary folder (or
// $FROST_TEST_IMAGES); docs/images holds copies of them.
#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/platform/local/LocalGamesStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"
#include "game/services/GamesServiceIdentifiers.h"
#include "game/ui/menu/LeaderboardsPanelScript.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/ServicesMenuScript.h"
#include "tests/game/ui/MenuFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace frost;
using namespace VELKT;
using VELKT::UI::Menu::MenuPanel;
using VELKT::UI::Menu::MenuScript;
using VELKT::UI::Menu::ServicesMenuScript;

namespace {

using menu_test::PanelFullyShown;

// Runs a whole game session in an offscreen window and steps it frame by frame, drawing just the
// frames whose pixels are saved. The statics and the score store must be prepared before the
// session opens, because it reads the same data folder. The suffix goes into both the data folder
// and the picture names, so the two orientations do not overwrite each other.
void TakePictures(int width, int height, const std::string& suffix) {
    // The last argument 0 keeps a driver already chosen in the environment. It must be set before
    // the window host is created, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    snowball::GameOptions cl;
    cl.seed = 5;
    cl.width = width;
    cl.height = height;
    cl.dataDir = (std::filesystem::temp_directory_path() / ("snowball-panels" + suffix)).string();
    std::filesystem::remove_all(cl.dataDir);
    // Each run starts as a new process would, also after the other in this one.
    MenuScript::_firstStart = true;
    MenuScript::_autoStartNext = true;
    LevelManagementScript::_services.reset();
    // These deadlines are static and outlive a session, so one left by the other orientation could
    // hold back the loading of the boards here.
    ServicesMenuScript::_nextLeaderboardsUpdateTime = 0;
    ServicesMenuScript::_nextLevelLeaderboardsUpdateTime.clear();
    {
        // The player's records on the all-level boards, among the shipped rivals.
        auto ids = Services::GamesServiceIdentifiers::FromFile(
            std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content/config/games-service.json");
        // The store lives in this block alone, so it is gone before the session opens the same
        // data folder.
        LocalGamesStore store(cl.dataDir, "Santa");
        store.reportScore(ids.bestScore, store.player().id, 6100);
        // Times are reported in milliseconds: 341500 is 5 minutes 41.5 seconds.
        store.reportScore(ids.bestTime, store.player().id, 341500);
    }

    std::string error;
    auto host = WindowHost::create({"panels", width, height, false}, error);
    ASSERT_TRUE(host) << error;
    auto renderer = gl::GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->setPacing(false);
    snowball::GameSession session(cl);
    AutoplayPlayer::driveMenus = false;
    ASSERT_TRUE(session.open(error)) << error;
    bool draw = false;
    // The host calls this on every frame, but without the draw flag nothing is rendered, so the
    // many waiting frames cost no drawing.
    host->onRender = [&](int w, int h) {
        Scene* scene = session.scenes().current();
        if (scene && draw) renderer->render(*scene, w, h);
    };
    uint64_t frame = 0;
    // Steps n frames of a fixed 1/60 s, so 60 frames are one second of game time. The current
    // scene is fetched anew each time because stepping the scenes may replace it. The frame number
    // runs on across calls, starting at 1.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            host->loop().frame(*session.scenes().current(), 1.0f / 60.0f);
            ASSERT_TRUE(session.afterFrame(++frame));
            session.scenes().step();
        }
    };
    // Tests the condition before each frame, so one that already holds costs no frame, and once
    // more at the end, so one met by the last allowed frame still counts.
    auto until = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    };
    // Runs one more frame with drawing on and reads that frame back, so the game moves on by 1/60
    // s with each picture.
    auto shot = [&](const std::string& name) {
        draw = true;
        frames(1);
        draw = false;
        PixelImage image;
        ASSERT_TRUE(renderer->readPixels(image));
        std::filesystem::path folder =
            std::getenv("FROST_TEST_IMAGES")
                ? std::getenv("FROST_TEST_IMAGES")
                : std::filesystem::temp_directory_path() / "snowball-panels";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(writePng((folder / (name + suffix + ".png")).string(), image, error)) << error;
    };

    ASSERT_TRUE(
        until([] { return MenuScript::Instance() && LevelManagementScript::christmasTree; }, 10));
    // Texts depend on the language tables, which may take up to 600 frames, ten seconds of game
    // time.
    ASSERT_TRUE(until([] { return LocalizationSystem::main().isInitialized(); }, 600));
    frames(70);
    ASSERT_TRUE(PanelFullyShown(MenuPanel::Main));
    ASSERT_TRUE(LevelManagementScript::ServicesLoggedIn());
    shot("menu-main-services");

    MenuScript::Instance()->Help(false);
    ASSERT_TRUE(until([] { return PanelFullyShown(MenuPanel::Help); }, 60));
    frames(10);
    shot("menu-help");

    MenuScript::Instance()->About();
    ASSERT_TRUE(until([] { return PanelFullyShown(MenuPanel::About); }, 60));
    frames(10);
    shot("menu-about");

    LevelManagementScript::GetServices()->ShowLeaderboards();
    ASSERT_TRUE(until([] { return PanelFullyShown(MenuPanel::Services); }, 60));
    auto* panel = MenuScript::Instance()
                      ->menus[static_cast<size_t>(MenuPanel::Services)]
                      .canvasGroup->object()
                      .getComponent<ServicesMenuScript>();
    // A shown panel does not mean loaded boards. The player's rows become active when their
    // entries arrive, so both columns are awaited.
    ASSERT_TRUE(until(
        [&] {
            auto& board = *panel->leaderboardsPanel;
            return board.scoreLeaderboard->player->object().activeSelf() &&
                   board.timeLeaderboard->player->object().activeSelf();
        },
        60));
    frames(10);  // pictures, names
    // Shows that the picture holds the score stored above and not one from play.
    EXPECT_EQ(panel->leaderboardsPanel->scoreLeaderboard->player->scoreText->text, "6100");
    shot("menu-leaderboards");

    // The services panel is already open and just changes its view, so waiting for the panel to be
    // shown would return at once; a fixed number of frames is used.
    LevelManagementScript::GetServices()->ShowAchievements();
    frames(20);
    shot("menu-achievements");
}

TEST(PanelPictures, Landscape) {
    TakePictures(1280, 720, "");
}

// The same sides swapped; the files get names such as menu-help-portrait.png.
TEST(PanelPictures, Portrait) {
    TakePictures(720, 1280, "-portrait");
}

}  // namespace
