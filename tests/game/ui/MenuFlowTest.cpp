// The menu over level 0: what pauses, the countdown, cancel, game over, the
// level choice and its load behind the cover, and pointers over the menu.
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/FogVolume.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/MenuControl.h"
#include "game/ui/menu/GameOverMenu.h"
#include "game/ui/menu/IUIHandleCancel.h"
#include "game/ui/menu/NewGameMenuScript.h"
#include "tests/game/ui/MenuFixture.h"

namespace menu_test {
namespace {

// Runs the real menu over a level in a headless host and checks what each menu action does to the
// panels, the focus, the clocks and the running game. Each test calls Open, which loads the scene
// and runs one frame, then acts through menu calls, injected input or EventSystem and steps frames
// until the state shows. Menu() and Level() look up the current singletons on each call, so after
// a scene switch they give the new scene's objects. Game time stands still behind the menu while
// unscaled time runs on, so countdowns and deadlines are measured in the latter. Tolerances are
// multiples of kFrame, one frame in seconds.
constexpr float kFrame = 1.0f / 60.0f;

using VELKT::UI::Menu::GameOverMenu;
using VELKT::UI::Menu::NewGameMenuScript;
using VELKT::UI::Menu::UISFXType;

// Adds nothing to the fixture but a suite name. Each test gets a fresh instance, so loadsStarted
// begins at 0, while the static MenuScript fields carry over between tests unless Open or TearDown
// sets them.
class MenuFlow : public MenuFixture {};

TEST_F(MenuFlow, TheFirstMenuOfTheRunOpensOnMainOverAPausedLevelWithoutContinue) {
    Open(true);
    ASSERT_NE(MenuScript::Instance(), nullptr);
    EXPECT_TRUE(Shown(MenuPanel::Main));
    EXPECT_TRUE(Level().IsPaused());
    // Main's focus order starts with Continue at 0 and New game at 1. The focus has to pass over
    // entry 0 because that button is inactive.
    Selectable* continueButton = FocusEntry(MenuPanel::Main, 0);
    Frames(2);
    EXPECT_FALSE(continueButton->object().activeInHierarchy()) << "no game is going";
    EXPECT_EQ(Focused(), FocusEntry(MenuPanel::Main, 1)) << "New game takes the focus";

    double clock = Time::time();
    // Two seconds of frames, which also outlast the cover's fade. The clock is compared exactly
    // because it must not advance even by a rounding error.
    Frames(120);
    EXPECT_EQ(Time::time(), clock) << "the game clock stands still behind the menu";
    EXPECT_TRUE(Level().CanGameGetStarted());
    // The cover lifts at 0.017 per frame at most: gone after 59 frames, not before.
    EXPECT_FALSE(Menu().loadingHider->object().activeSelf());
}

TEST_F(MenuFlow, TheCoverNeedsFiftyNineFramesEvenWhenFramesAreShort) {
    Open(true);
    // Starts at 1 because Open has already run one frame. The bound of 200 ends the loop for a
    // cover that never lifts, and the upper limit below then fails.
    int frames = 1;
    while (Menu().loadingHider->alpha > 0 && frames < 200) {
        Frames(1);
        ++frames;
    }
    // At 0.017 per frame, 58 steps take off 0.986 and 59 take off 1.003, so the cover cannot be
    // gone before the 59th step. The two frames above that are slack.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
}

TEST_F(MenuFlow, TheCoverTakesTheDaylightColourAndCarriesItIntoTheNextScene) {
    Open(true);
    Color daylight = Level().DayLightColor();
    // Open sets the carried colour to white. If the daylight were nearly white too, the
    // comparisons below would pass for a cover that never changed colour.
    ASSERT_GT(glm::length(Vec3(daylight.r, daylight.g, daylight.b) - Vec3(1.0f)), 0.05f)
        << "not white by itself";
    Frames(180);
    Color cover = Menu().loadingHiderImage->color;
    // Read again after the wait, so the cover is compared with the light of the same moment.
    daylight = Level().DayLightColor();
    EXPECT_NEAR(cover.r, daylight.r, 0.02f);
    EXPECT_NEAR(cover.g, daylight.g, 0.02f);
    EXPECT_NEAR(cover.b, daylight.b, 0.02f);
    EXPECT_EQ(cover.a, 1.0f) << "the cover stays opaque; its group fades it";
    EXPECT_EQ(MenuScript::_hiderColor.r, cover.r) << "kept for the next scene's cover";
}

TEST_F(MenuFlow, TheFirstNewGameShowsTheHelpWhoseOkStartsTheCountdownWithTheLevelName) {
    Open(true);
    // The first new game of a run opens Help instead of starting the countdown, so IsStartingGame
    // stays false until HelpOk.
    Menu().StartNewGame();
    Frames(12);
    EXPECT_TRUE(Shown(MenuPanel::Help));
    EXPECT_FALSE(Menu().IsStartingGame());
    Menu().HelpOk();
    EXPECT_TRUE(Menu().IsStartingGame());
    EXPECT_TRUE(Level().IsPaused()) << "the countdown still pauses";

    // The countdown runs once the cover is gone: 3 s of real time.
    ASSERT_TRUE(FramesUntil([&] { return Menu().loadingHider->alpha <= 0; }));
    // Taken on the first frame with the cover at 0, since the countdown does not run before that.
    // It has to be unscaled time because the level is still paused.
    double clear = Time::unscaledTime();
    auto* caption = Menu().mapNameTextCanvasGroup.get();
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }));
    double started = Time::unscaledTime();
    // Both ends are only seen at frame boundaries, hence a tolerance of two and a half frames,
    // about 0.04 s.
    EXPECT_NEAR(started - clear, MenuScript::AUTO_START_DELAY, 2.5 * kFrame);
    EXPECT_EQ(caption->alpha, 1.0f) << "the name has faded in by then";
    EXPECT_TRUE(caption->object().activeSelf());
    EXPECT_EQ(Menu().mapNameText->text, "Powdering Peninsula");
    EXPECT_FALSE(Menu().IsMenuActive());
    EXPECT_FALSE(Level().IsPaused());

    // Then the name fades out over one second and goes away.
    Frames(30);
    // 30 frames are half of the one-second fade, so alpha has gone from 1 to about 0.5. The
    // tolerance of 0.05 equals three frames of fading.
    EXPECT_NEAR(caption->alpha, 0.5f, 0.05f);
    // 62 frames in all, just past the full second, after which the caption object is switched off
    // and not merely transparent.
    Frames(32);
    EXPECT_FALSE(caption->object().activeSelf());
    EXPECT_GT(Level().GameTime(), 0.9f);
}

TEST_F(MenuFlow, ALevelChosenInTheMenuStartsByItselfAfterTheCover) {
    Open(false, true);
    // The menu may still be closing after the first frame, so an active menu is accepted as long
    // as it is on its way out.
    EXPECT_FALSE(Menu().IsMenuActive() && !Menu().IsClosing()) << "the menu stays away";
    EXPECT_TRUE(Menu().IsStartingGame());
    // The cover takes about 1 s and the countdown 3 s, so roughly 240 of the 360 frames are
    // needed.
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }, 6 * 60));
    EXPECT_FALSE(Menu().IsMenuActive());
}

TEST_F(MenuFlow, EscapePausesTheGameClockAndTheSecondEscapeContinues) {
    Open(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }));
    Frames(60);
    Key(Key::Escape);
    EXPECT_TRUE(Shown(MenuPanel::Main));
    EXPECT_TRUE(Level().IsPaused());
    // Sampled after Key, which runs one frame for the press and one for the release, so the menu
    // is already open and both clocks have stopped.
    float gameTime = Level().GameTime();
    double clock = Time::time();
    Frames(90);
    EXPECT_EQ(Level().GameTime(), gameTime);
    EXPECT_EQ(Time::time(), clock);
    Selectable* continueButton = FocusEntry(MenuPanel::Main, 0);
    EXPECT_TRUE(continueButton->object().activeInHierarchy()) << "a game is going";
    EXPECT_EQ(Focused(), continueButton);

    Key(Key::Escape);
    ASSERT_TRUE(FramesUntil([&] { return !Menu().IsMenuActive(); }, 20));
    Frames(30);
    // 30 frames add 0.5 s of game time. Asking for 0.4 s leaves six frames of slack.
    EXPECT_GT(Level().GameTime(), gameTime + 0.4f);
}

TEST_F(MenuFlow, LosingTheWindowOrThePadStartPausesARunningGame) {
    Open(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }));
    scenes->current()->sendApplicationPause(true);
    Frames(1);
    EXPECT_TRUE(Shown(MenuPanel::Main));
    Menu().Continue();
    // The menu has to be closed again first, or the Start check below would pass on the menu that
    // the application pause opened.
    ASSERT_TRUE(FramesUntil([&] { return !Menu().IsMenuActive(); }, 20));

    // The pad is connected before its button goes down, and both events are injected ahead of the
    // single frame that must open the menu.
    InputSystem::main().inject(InputEvent::gamepadConnected(0));
    InputSystem::main().inject(InputEvent::gamepadDown(0, GamepadButton::Start));
    Frames(1);
    EXPECT_TRUE(Menu().IsMenuActive());
}

TEST_F(MenuFlow, PauseAndContinueRespectTheCountdownAndAGameThatIsNotGoing) {
    Open(true);
    Frames(10);
    Menu().Continue();
    Frames(10);
    EXPECT_TRUE(Shown(MenuPanel::Main)) << "nothing to continue before the first game";

    Menu().StartNewGame();
    // No frame is needed in between, because StartNewGame changes the panel within the call.
    Menu().HelpOk();
    // The 30-frame limit is far below the 3 s countdown, so the Pause that follows falls inside
    // it.
    ASSERT_TRUE(FramesUntil([&] { return !Menu().IsMenuActive(); }, 30));
    Menu().Pause();
    Frames(1);
    EXPECT_FALSE(Menu().IsMenuActive()) << "the countdown is not interrupted";
    EXPECT_TRUE(Menu().IsStartingGame());
}

// A panel that keeps the cancel for itself while it holds a sub-view.
struct SubView : Component, UI::Menu::IUIHandleCancel {
    int open = 1;
    // The first call finds 1, returns true and leaves 0, so the panel keeps that cancel. The next
    // finds 0 and returns false, which lets the menu go back. Later calls only count further below
    // zero and stay false.
    bool HandleCancel() override { return open-- > 0; }
};

TEST_F(MenuFlow, CancelGoesBackToMainOnlyFromOtherPanelsAndAskesThePanelFirst) {
    Open(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }));
    Key(Key::Escape);
    ASSERT_TRUE(Shown(MenuPanel::Main));
    Menu().Settings();
    Frames(20);
    ASSERT_TRUE(Shown(MenuPanel::Settings));

    // Uses the real key, because Escape serves both as cancel and as pause or continue. One press
    // on Settings must do only the first, or the menu would close and the game run on.
    Key(Key::Escape);
    Frames(20);
    EXPECT_TRUE(Shown(MenuPanel::Main)) << "the cancel leads back and does not also close the menu";
    EXPECT_TRUE(Level().IsPaused());

    // Calls cancel directly and not through the key, since Escape on Main would continue the game.
    EventSystem::current()->cancel();
    Frames(20);
    EXPECT_TRUE(Shown(MenuPanel::Main)) << "on Main the cancel does nothing";

    PanelObject(MenuPanel::Languages)->addComponent<SubView>();
    Menu().Languages();
    Frames(20);
    EventSystem::current()->cancel();
    Frames(20);
    EXPECT_TRUE(Shown(MenuPanel::Languages)) << "the panel used the first cancel";
    // SubView's count is used up by now, so it declines and the menu handles the cancel itself.
    EventSystem::current()->cancel();
    Frames(20);
    EXPECT_TRUE(Shown(MenuPanel::Main));
}

TEST_F(MenuFlow, GameOverShowsTheResultsOnceAndItsOkOffersTheLevelsThatExist) {
    Open(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }));
    Frames(150);
    Level().AddScore(149);
    Level().GameOverAndSaveLevelEnd(true);
    ASSERT_TRUE(FramesUntil([&] { return Shown(MenuPanel::GameOver); }, 30));
    auto* results = PanelObject(MenuPanel::GameOver)->getComponent<GameOverMenu>();
    // The expected texts are built from the level's own score and time, not from the 149 points
    // added above, so points from elsewhere do not break the test.
    int score = Level().Score();
    EXPECT_EQ(results->scoreText->text, "Score: " + std::to_string(score));
    // Minutes and seconds come from the time rounded to whole seconds first: 75 gives 1:15, and
    // the padding turns 65 into 1:05.
    int seconds = frost::roundToInt(Level().GameTime());
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d", seconds / 60, seconds % 60);
    EXPECT_EQ(results->timeText->text, std::string("Time: ") + time);
    // The data folder is fresh, so no earlier record exists and this game's score is also the best
    // one.
    EXPECT_EQ(results->highscoreText->text, "Best score: " + std::to_string(score));
    EXPECT_EQ(results->levelNameText->text, "Powdering Peninsula");
    EXPECT_EQ(Focused(), static_cast<Selectable*>(results->gameOverOkButton.get()));
    EXPECT_FALSE(FocusEntry(MenuPanel::Main, 0)->object().activeInHierarchy())
        << "no Continue after game over";

    Menu().GameOverOk();
    Frames(20);
    ASSERT_TRUE(Shown(MenuPanel::NewGame));
    auto* levels = PanelObject(MenuPanel::NewGame)->getComponent<NewGameMenuScript>();
    ASSERT_EQ(levels->LevelButtons().size(), 4u) << "every built level is offered";
    EXPECT_EQ(Focused(), levels->LevelButtons()[0].get());
    // Main must stay open although the game is still over: the results panel is forced once per
    // game over, not whenever the menu is shown.
    Menu().BackToMain();
    Frames(20);
    EXPECT_TRUE(Shown(MenuPanel::Main)) << "the game-over panel is not forced again";
}

TEST_F(MenuFlow, ShownGameTimeRoundsHalvesToEven) {
    struct Case {
        float seconds;
        long expected;
    };
    // 12.5, 13.5, 0.5 and 59.5 are exact in a float, so they are true ties and go to the even
    // neighbour: 12, 14, 0 and 60. 12.49 is no tie and simply rounds down. The cast to seconds
    // truncates, so ShownTime has to do the rounding itself; an unrounded 13.5 would come out as
    // 13.
    for (Case c :
         {Case{12.5f, 12}, Case{13.5f, 14}, Case{12.49f, 12}, Case{0.5f, 0}, Case{59.5f, 60}})
        EXPECT_EQ(
            std::chrono::duration_cast<std::chrono::seconds>(GameOverMenu::ShownTime(c.seconds))
                .count(),
            c.expected)
            << c.seconds;
}

TEST_F(MenuFlow, ALevelChoiceLoadsBehindTheCoverAndTheNewSceneStartsItsGame) {
    Open(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }));
    Key(Key::Escape);
    // Kept to recognise the switch. Once frames run again only its address is compared, because
    // the old level goes away with its scene.
    LevelManagementScript* old = &Level();
    // The first call starts the load. The repeated call and LoadNewLevel must both be ignored
    // while it runs; the fixture's loadSceneAsync hook counts the starts.
    Menu().LoadLevel(0);
    Menu().LoadLevel(0);
    Menu().LoadNewLevel();
    EXPECT_EQ(loadsStarted, 1) << "one load at a time";
    EXPECT_TRUE(Menu().IsLoadingLevel());
    EXPECT_TRUE(old->IsGameOver()) << "the abandoned game is credited";
    EXPECT_FALSE(LevelManagementScript::saveData->GetLevelRecord(old->levelID))
        << "but sets no record";

    // The cover follows the loading fog until the new scene takes over.
    float highest = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Instance is checked because there may be no menu during the switch. IsLoadingLevel
            // keeps out the new scene's cover, which starts closed and would raise the maximum
            // whether or not the fog had closed.
            if (MenuScript::Instance() && MenuScript::Instance()->IsLoadingLevel())
                highest = std::max(highest, Menu().loadingHider->alpha);
            // A null singleton also differs from old, so the second condition waits until the new
            // level has really taken over.
            return LevelManagementScript::christmasTree.get() != old &&
                   LevelManagementScript::christmasTree.get();
        },
        5 * 60));
    EXPECT_GT(highest, 0.95f) << "the fog closed over the level before the switch";
    EXPECT_TRUE(Menu().IsStartingGame()) << "a chosen level starts by itself";
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }, 6 * 60));
}

TEST_F(MenuFlow, ASceneThatHasLoadedIsSwitchedInAtTheDeadlineWhenTheFogNeverCloses) {
    Open(true);
    // Without a running fog volume the loading fog never closes.
    Level().fogVolume->object().setActive(false);
    Menu().LoadLevel(0);
    // The deadline reads 0 until it is set, so the wait ends on the first frame that has one. It
    // is an absolute point in unscaled time, not a duration.
    ASSERT_TRUE(FramesUntil([&] { return Menu().ForceLoadLevelTime() != 0; }, 120));
    double deadline = Menu().ForceLoadLevelTime();
    EXPECT_NEAR(deadline - Time::unscaledTime(), MenuScript::FORCE_LOAD_LEVEL_TIME, 1.5 * kFrame);
    LevelManagementScript* old = &Level();
    ASSERT_TRUE(
        FramesUntil([&] { return LevelManagementScript::christmasTree.get() != old; }, 4 * 60));
    // The switch may come neither before the deadline nor more than three frames after it.
    EXPECT_GE(Time::unscaledTime(), deadline);
    EXPECT_LE(Time::unscaledTime(), deadline + 3 * kFrame);
}

TEST_F(MenuFlow, LevelIndicesOutOfRangeLoadTheDefaultScene) {
    // The list below has four entries, so 0 to 3 are valid: -1 lies just below, 4 just past the
    // end and 99 far beyond.
    for (int index : {-1, 4, 99}) {
        Open(true);
        Menu().defaultLevelScene = "Level0";
        // Entry 0 names a scene that does not exist, so treating -1 as 0 would not end up at
        // Level0.
        Menu().levelScenes = {"NoSuchLevel", "Level0", "Level0", "Level0"};
        Menu().LoadLevel(index);
        EXPECT_EQ(Menu().LevelToLoad(), "Level0") << index;
        EXPECT_TRUE(Menu().IsLoadingLevel()) << index;
        // Open runs three times within one test, so each pass has to release its host and scenes
        // and delete the data folder, whose path depends only on the test's name.
        TearDown();
    }
}

TEST_F(MenuFlow, ALoadThatCannotStartLeavesTheGameAndTheMenuAsTheyAre) {
    Open(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }));
    Key(Key::Escape);
    // Index 0 is in range here, so the default scene does not step in. The fixture's sceneExists
    // hook finds no file of this name, and the load is refused before anything is changed.
    Menu().levelScenes = {"NoSuchLevel"};
    Menu().LoadLevel(0);
    Frames(2);
    EXPECT_FALSE(Menu().IsLoadingLevel());
    EXPECT_TRUE(Level().IsGameGoing());
    EXPECT_TRUE(Shown(MenuPanel::Main));
}

TEST_F(MenuFlow, PointersCountAsOverTheUIOnlyOverBlockingElements) {
    Open(true);
    // Longer than the cover's 59 frames, so the points are tested with the cover gone.
    Frames(70);
    UiSystem& ui = UiSystem::of(*scenes->current());
    Vec2 min, max;
    ASSERT_TRUE(ui.screenRect(Menu().menuRect->object(), min, max));
    // The centre of the menu column, and a point near the right edge of the 1280-wide screen,
    // beyond the column, which stands at the left in landscape.
    Vec2 inside = (min + max) * 0.5f, outside(1200, 360);
    EXPECT_TRUE(Menu().IsPointerOverUI(inside));
    EXPECT_FALSE(Menu().IsPointerOverUI(outside));
    Menu().pointerBlockingUIElements.clear();
    EXPECT_FALSE(Menu().IsPointerOverUI(inside)) << "only listed elements block";
}

TEST_F(MenuFlow, SantaIsNotSentWhereATapLandsOnABlockingControl) {
    Open(false, true);
    ASSERT_TRUE(FramesUntil([&] { return Level().IsGameGoing(); }));
    // A control that stays on screen during play, as the HUD's are, listed as blocking.
    Object& canvas = Menu().object().root();
    Object& control = scenes->current()->createObject("PauseControl");
    control.setParent(&canvas, false);
    auto& rect = control.addComponent<RectTransform>();
    rect.setAnchorMin({0.5f, 0});
    rect.setAnchorMax({0.5f, 0});
    rect.setSizeDelta({300, 300});
    rect.setAnchoredPosition({0, 200});  // over the snow in front of the tree
    control.addComponent<Image>();
    Menu().pointerBlockingUIElements.push_back(control);
    // Gives the UI time to lay out the new control before its screen rectangle is read.
    Frames(2);
    Vec2 min, max;
    ASSERT_TRUE(UiSystem::of(*scenes->current()).screenRect(control, min, max));

    SantaControlScript& santa = *Level().santa;
    auto* agent = santa.object().getComponent<NavMeshAgent>();
    // A copy, so it keeps the old target when the agent gets a new one.
    Vec3 before = agent->destination();
    // The position is set before the press, which acts on the last point given. Press and release
    // each get a frame of their own, so Santa sees a complete tap.
    santa.PointInput((min + max) * 0.5f);
    santa.PointMoveInput(true);
    Frames(1);
    santa.PointMoveInput(false);
    Frames(1);
    EXPECT_EQ(agent->destination(), before) << "the tap went to the control";

    // The counterpart to the tap above: without it, the unchanged destination could also mean that
    // Santa ignores all taps.
    santa.PointInput(Vec2(1000, 120));
    santa.PointMoveInput(true);
    Frames(1);
    santa.PointMoveInput(false);
    Frames(1);
    EXPECT_NE(agent->destination(), before) << "a tap on the snow sends him";
}

TEST_F(MenuFlow, WithoutAFocusableControlOnThePanelTheFirstOneOnScreenTakesIt) {
    Open(true);
    Frames(5);
    auto& order = Menu().menus[static_cast<size_t>(MenuPanel::Main)].focusOrder;
    // Fetched before pop_back, which only takes the button off the list. It stays in the scene, so
    // the menu can find it only by looking at what is on screen.
    Selectable* quit = order.back().get();
    order.pop_back();
    for (auto& s : order)
        if (s) s->interactable = false;
    // Clears the focus so that the menu has to choose again, with every control still listed no
    // longer interactable.
    EventSystem::current()->setSelected(nullptr);
    Frames(1);
    EXPECT_EQ(Focused(), quit) << "the only control on screen that can take the focus";
}

TEST_F(MenuFlow, SwitchingOrientationAppliesTheLayoutOncePerSwitch) {
    Open(true);
    Frames(2);
    RectTransform& column = *Menu().menuRect;
    // In landscape the column has no horizontal stretch and a fixed width of 640. In portrait its
    // right anchor moves to 1, so it spans the screen, and the size fitter is enabled.
    EXPECT_EQ(column.anchorMax(), Vec2(0, 1));
    EXPECT_EQ(column.sizeDelta().x, 640.0f);
    Device::setScreenSize({720, 1280});
    Frames(1);
    EXPECT_EQ(column.anchorMax(), Vec2(1, 1));
    EXPECT_TRUE(Menu().sizeFitter->enabled());
    // A change made meanwhile stays until the orientation changes again.
    column.setAnchorMax({0.9f, 1});
    Frames(1);
    EXPECT_EQ(column.anchorMax(), Vec2(0.9f, 1));
    Device::setScreenSize({1280, 720});
    Frames(1);
    // The switch back applies the whole layout again and overwrites the 0.9 set by hand.
    EXPECT_EQ(column.anchorMax(), Vec2(0, 1));
    EXPECT_FALSE(Menu().sizeFitter->enabled());
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

using VELKT::UI::Menu::UISFXType;

// Without a hook the menu plays the level's own UI sounds, one per kind.
TEST_F(MenuFlow, UISoundsPlayTheLevelsSourceOfTheirKind) {
    Open(true);
    ASSERT_NE(MenuScript::Instance(), nullptr);
    // A hook would receive the sound in place of the audio source. It is static and neither Open
    // nor TearDown clears it, so this test does.
    MenuScript::uiSoundHook = nullptr;
    frost::Scene& scene = MenuScript::Instance()->scene();
    for (const char* name : {"Forward", "Backward", "Upgrade"}) {
        auto* source =
            scene.find(std::string("Audio/UI/") + name)->getComponent<frost::AudioSource>();
        ASSERT_NE(source, nullptr) << name;
        // Silences the sources first, so that one found playing afterwards can only have been
        // started by PlayUISFX.
        source->stop();
    }
    MenuScript::Instance()->PlayUISFX(UISFXType::Backward);
    EXPECT_TRUE(scene.find("Audio/UI/Backward")->getComponent<frost::AudioSource>()->isPlaying());
    EXPECT_FALSE(scene.find("Audio/UI/Forward")->getComponent<frost::AudioSource>()->isPlaying());
    EXPECT_FALSE(scene.find("Audio/UI/Upgrade")->getComponent<frost::AudioSource>()->isPlaying());
}

TEST_F(MenuFlow, MenuButtonsAndTheirLabelsFollowTheDaylightAndSoundTheirClicks) {
    Open(true);
    std::vector<UISFXType> played;
    MenuScript::uiSoundHook = [&played](UISFXType t) { played.push_back(t); };
    // Entry 3 of Main is Settings. The focus order holds Selectables, and press needs the Button.
    auto* settings = dynamic_cast<Button*>(FocusEntry(MenuPanel::Main, 3));
    ASSERT_NE(settings, nullptr);
    Image& image = *settings->object().getComponent<Image>();
    Text& label = *settings->object().find("Label")->getComponent<Text>();
    // k is the button's brightness factor, 1.25 when enabled and 0.75 when disabled: a daylight
    // red of 0.8 is expected as 1.0 or 0.6. The image's alpha stays 1, whereas the label's alpha
    // takes k itself, even above 1.
    auto expectTinted = [&](float k, const char* when) {
        Color daylight = Level().DayLightColor();
        EXPECT_NEAR(image.color.r, daylight.r * k, 0.02f) << when;
        EXPECT_NEAR(image.color.b, daylight.b * k, 0.02f) << when;
        EXPECT_EQ(image.color.a, 1.0f) << when;
        EXPECT_NEAR(label.color.g, daylight.g * k, 0.02f) << when;
        EXPECT_NEAR(label.color.a, k, 0.02f) << when;
    };
    Level().SetTimeOfDay(0.5f);
    // Four seconds for the tint to settle on the new light before it is compared.
    Frames(240);
    Color noon = Level().DayLightColor();
    expectTinted(1.25f, "noon");
    Level().SetTimeOfDay(0.0f);
    Frames(240);
    Color midnight = Level().DayLightColor();
    // Without a clear difference between the two lights, a tint stuck at noon would pass the
    // midnight check.
    ASSERT_GT(glm::length(noon.vec() - midnight.vec()), 0.1f) << "night has its own light";
    expectTinted(1.25f, "midnight");
    settings->interactable = false;
    Frames(240);
    expectTinted(0.75f, "midnight, disabled");
    settings->interactable = true;
    Frames(2);
    settings->press();
    Frames(12);
    ASSERT_TRUE(Shown(MenuPanel::Settings));
    auto* back = dynamic_cast<Button*>(
        Menu().menus[static_cast<size_t>(MenuPanel::Settings)].focusOrder.back().get());
    ASSERT_NE(back, nullptr);
    back->press();
    // The list is compared as a whole, so moving the focus or changing the panel must not add
    // sounds beyond the two clicks.
    EXPECT_EQ(played, (std::vector<UISFXType>{UISFXType::Forward, UISFXType::Backward}));
    // The static hook refers to the local vector, so it must be gone before played is destroyed.
    MenuScript::uiSoundHook = nullptr;
}

}  // namespace
}  // namespace menu_test
