// A player's whole run in an offscreen window, started as the executable is
// without a level: the main menu, New game by keys, the help, the countdown
// with the level name, a minute of autoplay, a pause and continue, the end of
// the game and its results, the level choice, back to Main, and the language
// switched to Polish. The screenshots land in a temporary folder (or
// $FROST_TEST_IMAGES); docs/images holds copies of them.
#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"
#include "game/ui/menu/GameOverMenu.h"
#include "game/ui/menu/MenuScript.h"
#include "tests/game/ui/MenuFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace frost;
using namespace VELKT;
using VELKT::UI::Menu::MenuPanel;
using VELKT::UI::Menu::MenuScript;

namespace {

constexpr int W = 1280, H = 720;

class WindowRun {
  public:
    WindowRun(snowball::GameSession& session, WindowHost& host, gl::GlRenderer& renderer)
        : session_(session), host_(host), renderer_(renderer) {
        // Only the frames that are looked at are drawn: the software GL of a
        // test machine would spend minutes on the minute of play.
        host_.onRender = [this](int width, int height) {
            Scene* scene = session_.scenes().current();
            if (scene && draw_) renderer_.render(*scene, width, height);
        };
    }
    ~WindowRun() { host_.onRender = nullptr; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Scene& scene = *session_.scenes().current();
            host_.loop().frame(scene, 1.0f / 60.0f);
            ++frame_;
            ASSERT_TRUE(session_.afterFrame(frame_)) << "the run ended at frame " << frame_;
            session_.scenes().step();
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
            if (::testing::Test::HasFatalFailure()) return false;
        }
        return done();
    }
    void Key(frost::Key k) {
        InputSystem::main().inject(InputEvent::keyDown(k));
        Frames(1);
        InputSystem::main().inject(InputEvent::keyUp(k));
        Frames(6);
    }
    void Shot(const std::string& name) {
        draw_ = true;
        Frames(1);
        draw_ = false;
        PixelImage image;
        ASSERT_TRUE(renderer_.readPixels(image));
        std::filesystem::path folder =
            std::getenv("FROST_TEST_IMAGES")
                ? std::getenv("FROST_TEST_IMAGES")
                : std::filesystem::temp_directory_path() / "snowball-menus";
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(writePng((folder / (name + ".png")).string(), image, error)) << error;
    }

  private:
    snowball::GameSession& session_;
    WindowHost& host_;
    gl::GlRenderer& renderer_;
    uint64_t frame_ = 0;
    bool draw_ = false;
};

MenuScript& Menu() {
    return *MenuScript::Instance();
}
LevelManagementScript* Level() {
    return LevelManagementScript::christmasTree.get();
}
using menu_test::PanelFullyShown;
Selectable* Focused() {
    return EventSystem::current()->selected();
}
std::string FocusedName() {
    return Focused() ? Focused()->object().name() : std::string("(none)");
}

}  // namespace

TEST(MenuEndToEnd, FromTheMainMenuThroughAGameToItsResultsAndBack) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    snowball::GameOptions cl;
    cl.autoplay = true;
    cl.seed = 5;
    cl.maxGameSeconds = 75;
    cl.width = W;
    cl.height = H;
    cl.dataDir = (std::filesystem::temp_directory_path() / "snowball-menu-e2e").string();
    std::filesystem::remove_all(cl.dataDir);

    std::string error;
    auto host = WindowHost::create({"menus", W, H, false}, error);
    ASSERT_TRUE(host) << error;
    auto renderer = gl::GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->setPacing(false);
    snowball::GameSession session(cl);
    AutoplayPlayer::driveMenus = false;  // the keys here are the player's
    ASSERT_TRUE(session.open(error)) << error;
    WindowRun run(session, *host, *renderer);

    // The start-up scene leads into level 0 with the main menu over it.
    ASSERT_TRUE(run.FramesUntil([] { return MenuScript::Instance() && Level(); }, 10));
    ASSERT_TRUE(run.FramesUntil([] { return LocalizationSystem::main().isInitialized(); }, 600));
    run.Frames(70);
    EXPECT_EQ(session.scenes().current()->name(), "Level0");
    ASSERT_TRUE(PanelFullyShown(MenuPanel::Main));
    EXPECT_EQ(FocusedName(), "NewGame");
    run.Shot("menu-main");

    run.Key(Key::Down);
    run.Key(Key::Down);
    EXPECT_EQ(FocusedName(), "Settings");
    run.Key(Key::Enter);
    run.Frames(20);
    ASSERT_TRUE(PanelFullyShown(MenuPanel::Settings));
    run.Shot("menu-settings");
    run.Key(Key::Escape);
    run.Frames(20);
    ASSERT_TRUE(PanelFullyShown(MenuPanel::Main));

    // New game: the first of the run shows the controls; OK starts the countdown.
    run.Key(Key::Up);
    run.Key(Key::Up);
    EXPECT_EQ(FocusedName(), "NewGame");
    run.Key(Key::Enter);
    run.Frames(20);
    ASSERT_TRUE(PanelFullyShown(MenuPanel::Help));
    run.Key(Key::Enter);
    ASSERT_TRUE(Menu().IsStartingGame());
    ASSERT_TRUE(run.FramesUntil([] { return Menu().mapNameTextCanvasGroup->alpha >= 0.9f; }, 300));
    EXPECT_EQ(Menu().mapNameText->text, "Powdering Peninsula");
    EXPECT_FALSE(Level()->IsGameStarted()) << "still counting down";
    run.Shot("menu-countdown");
    ASSERT_TRUE(run.FramesUntil([] { return Level()->IsGameGoing(); }, 300));

    // A minute of play, then a pause that freezes the game clock.
    ASSERT_TRUE(run.FramesUntil([] { return Level()->GameTime() >= 60; }, 60 * 90));
    run.Key(Key::Escape);
    ASSERT_TRUE(PanelFullyShown(MenuPanel::Main));
    float paused = Level()->GameTime();
    double clock = Time::time();
    run.Frames(90);
    EXPECT_EQ(Level()->GameTime(), paused);
    EXPECT_EQ(Time::time(), clock);
    EXPECT_EQ(FocusedName(), "Continue");
    run.Key(Key::Escape);
    ASSERT_TRUE(run.FramesUntil([] { return !Menu().IsMenuActive(); }, 30));
    run.Frames(30);
    EXPECT_GT(Level()->GameTime(), paused);

    // The game ends at --max-game-seconds; the window stays with the results.
    ASSERT_TRUE(run.FramesUntil([] { return PanelFullyShown(MenuPanel::GameOver); }, 60 * 30));
    nlohmann::ordered_json result = session.result();
    EXPECT_TRUE(result["gameOver"].get<bool>());
    auto* results = Menu()
                        .menus[static_cast<size_t>(MenuPanel::GameOver)]
                        .canvasGroup->object()
                        .getComponent<UI::Menu::GameOverMenu>();
    EXPECT_EQ(results->scoreText->text, "Score: " + std::to_string(result["score"].get<int>()));
    EXPECT_EQ(FocusedName(), "Ok");
    run.Frames(20);  // the column has grown back and the focus tint has settled
    run.Shot("menu-game-over");

    // OK leads to the level choice; cancel goes back to Main.
    run.Key(Key::Enter);
    run.Frames(20);
    ASSERT_TRUE(PanelFullyShown(MenuPanel::NewGame));
    EXPECT_EQ(FocusedName(), "Level0");
    run.Key(Key::Escape);
    run.Frames(20);
    ASSERT_TRUE(PanelFullyShown(MenuPanel::Main));

    // Language: Polski, the sixth button; the menu speaks Polish at once.
    run.Key(Key::Down);
    run.Key(Key::Down);
    run.Key(Key::Down);
    EXPECT_EQ(FocusedName(), "Languages");
    run.Key(Key::Enter);
    run.Frames(20);
    ASSERT_TRUE(PanelFullyShown(MenuPanel::Languages));
    for (int i = 0; i < 5; ++i) run.Key(Key::Down);
    EXPECT_EQ(FocusedName(), "Languagepl");
    run.Key(Key::Enter);
    run.Frames(5);
    EXPECT_EQ(LocalizationSystem::main().selectedLocale().code(), "pl");
    run.Shot("menu-languages-pl");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(cl.dataDir) / "config"))
        << "written when the panel closes";
    run.Key(Key::Escape);
    run.Frames(20);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(cl.dataDir) / "config"));
}
