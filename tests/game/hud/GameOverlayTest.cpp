// The overlay as a player sees it over a running level: the top bar's texts and
// pulses, the fade while paused, hints, records beaten, battery and swipe stick.
#include "tests/game/hud/OverlayFixture.h"

#include "game/ui/hud/DayLightButtonScript.h"
#include "game/ui/hud/LeaderboardEntryScript.h"

namespace hud_test {
namespace {

using Services::UserHighScore;

constexpr float kFrame = 1.0f / 60.0f;

// Adds nothing to the base fixture and gives these tests a suite name of their own.
class GameOverlayTest : public OverlayFixture {};

TEST_F(GameOverlayTest, ScoreCountsUpInGreenAndSettles) {
    frames(2);
    EXPECT_EQ(text("Overlay/TopBar/Score").text, "Score: 0");
    level.score = 100;
    // Six frames are a tenth of a second, which catches the counter on its way: past 20 but short
    // of 100.
    frames(6);
    Text& score = text("Overlay/TopBar/Score");
    Object& rect = find("Overlay/TopBar/Score");
    EXPECT_GT(overlay->ScoreOnUI(), 20);
    EXPECT_LT(overlay->ScoreOnUI(), 100);
    EXPECT_EQ(score.color, overlay->scoreEarnedColor);  // pulsing while it counts
    EXPECT_FLOAT_EQ(rect.localScale().x, overlay->textNotificationScale);
    // Three seconds let the count arrive and the pulse die down. Colour and scale ease back, hence
    // the tolerances below where the pulse itself was compared exactly.
    frames(180);
    EXPECT_EQ(overlay->ScoreIntOnUI(), 100);
    EXPECT_EQ(score.text, "Score: 100");
    EXPECT_NEAR(rect.localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(score.color.g, level.dayLight.g, 0.01f);
    EXPECT_NEAR(score.color.r, level.dayLight.r, 0.01f);
}

TEST_F(GameOverlayTest, PresentLostPulsesRedButAReturnDoesNot) {
    frames(2);
    Text& presents = text("Overlay/TopBar/Presents");
    Object& rect = find("Overlay/TopBar/Presents");
    EXPECT_EQ(presents.text, "Presents: 50");
    frames(120);  // settled in the daylight colour
    level.presents = 49;
    frame();
    EXPECT_EQ(presents.text, "Presents: 49");
    EXPECT_EQ(presents.color, overlay->presentLostColor);
    EXPECT_FLOAT_EQ(rect.localScale().x, 1.2f);
    frames(240);
    // A copy, while `presents` is a reference to the live text. The colour after the return is
    // compared with this one.
    Color settled = presents.color;
    EXPECT_NEAR(rect.localScale().x, 1.0f, 1e-4f);
    // A rising count has to change the text at once but leave colour and scale where they had
    // settled.
    level.presents = 50;
    frame();
    EXPECT_EQ(presents.text, "Presents: 50");
    EXPECT_NEAR(presents.color.r, settled.r, 0.01f);
    EXPECT_NEAR(presents.color.g, settled.g, 0.01f);
    EXPECT_NEAR(rect.localScale().x, 1.0f, 1e-4f);
}

TEST_F(GameOverlayTest, GameTimeShowsWholeSeconds) {
    // Just below 66, so rounding instead of cutting off the fraction would show 1:06.
    level.gameTime = 65.9f;
    frames(2);
    EXPECT_EQ(overlay->GameTimeOnUI(), 65);
    EXPECT_EQ(text("Overlay/TopBar/GameTime").text, "Time: 1:05");
}

TEST_F(GameOverlayTest, FadesOutWhilePausedAndComesBack) {
    frames(30);
    CanvasGroup& group = *find("Overlay").getComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    level.paused = true;
    // About 0.07 s into a fade of 1/8 s, so the group is still partly visible. It must already
    // refuse input by then.
    frames(4);
    EXPECT_FALSE(group.interactable);
    EXPECT_GT(group.alpha, 0.0f);
    frames(5);  // 1/8 s in all
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    // The hidden weapon button lets a tap through to whatever lies under it.
    UiSystem& ui = UiSystem::of(*scene);
    // Lays the canvas out at this size, so that screenRect() and raycast() work on current
    // rectangles.
    ui.buildFrame(1280, 720);
    Vec2 lo, hi;
    ASSERT_TRUE(ui.screenRect(find("Overlay/Weapon"), lo, hi));
    EXPECT_EQ(ui.raycast((lo + hi) / 2.0f), nullptr);
    // The pause is lifted first, so the missing level is the only thing left to keep the overlay
    // hidden.
    level.paused = false;
    FakeLevel::active = nullptr;  // no level at all fades it the same way
    frames(10);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    FakeLevel::active = &level;
    // Ten frames are about 0.17 s, longer than the whole fade of 1/8 s.
    frames(10);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST_F(GameOverlayTest, HintsShowTheirCaptionsOverTheirBackground) {
    frames(2);
    Object& background = find("Overlay/Hints");
    EXPECT_FALSE(background.activeSelf());
    level.pickupsHint = true;
    frame();
    EXPECT_TRUE(background.activeSelf());
    EXPECT_TRUE(find("Overlay/Hints/Pickups").activeSelf());
    EXPECT_FALSE(find("Overlay/Hints/Move").activeSelf());
    EXPECT_EQ(text("Overlay/Hints/Pickups").text,
              "Grab the gift boxes: they hold weapons, ammo and power-ups.");
    // Two at once stack inside the background, which grows to hold both.
    level.moveHint = true;
    frame();
    UiSystem& ui = UiSystem::of(*scene);
    ui.buildFrame(1280, 720);
    // The lower left and upper right corners of each rectangle; y grows upwards, so the hint shown
    // above has the larger values.
    Vec2 moveLo, moveHi, pickLo, pickHi, boxLo, boxHi;
    ASSERT_TRUE(ui.screenRect(find("Overlay/Hints/Move"), moveLo, moveHi));
    ASSERT_TRUE(ui.screenRect(find("Overlay/Hints/Pickups"), pickLo, pickHi));
    ASSERT_TRUE(ui.screenRect(background, boxLo, boxHi));
    EXPECT_LE(pickHi.y, moveLo.y + 0.5f);  // the move hint above, no overlap
    // Without a real height, a collapsed caption would pass the overlap check trivially.
    EXPECT_GT(pickHi.y - pickLo.y, 10.0f);
    EXPECT_GE(moveHi.y, pickLo.y);
    EXPECT_LE(boxLo.y, pickLo.y);
    EXPECT_GE(boxHi.y, moveHi.y);
    // Clear of the weapon button, landscape and portrait.
    for (Vec2 screen : {Vec2(1280, 720), Vec2(720, 1280)}) {
        // The device size and the size given to buildFrame() are changed together, so layout code
        // reading either one sees the same screen.
        Device::setScreenSize({static_cast<int>(screen.x), static_cast<int>(screen.y)});
        ui.buildFrame(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Vec2 weaponLo, weaponHi;
        ASSERT_TRUE(ui.screenRect(background, boxLo, boxHi));
        ASSERT_TRUE(ui.screenRect(find("Overlay/Weapon"), weaponLo, weaponHi));
        EXPECT_LT(boxHi.x, weaponLo.x) << screen.x << "x" << screen.y;
        EXPECT_GT(boxLo.x, 0.0f);
    }
    level.moveHint = level.pickupsHint = false;
    frame();
    EXPECT_FALSE(background.activeSelf());
}

TEST_F(GameOverlayTest, TwoRecordsBeatenWithinSixSecondsAnnounceOnlyTheFirst) {
    // Every friend gets rank 3, and the name serves as the id too; the test tells them apart by
    // name and score.
    auto friendScore = [](const char* name, int score) {
        auto user = std::make_shared<Services::UserData>(name);
        user->Name = name;
        return UserHighScore(3, user, score);
    };
    // Lowest score first, in the order in which a rising score passes them.
    camera->ScoresToBeat = std::deque<UserHighScore>{friendScore("ada", 10), friendScore("bob", 20),
                                                     friendScore("cyd", 30)};
    frames(2);
    Object& panel = find("Overlay/Beaten");
    EXPECT_FALSE(panel.activeSelf());
    level.score = 25;  // passes ada and bob within a frame of each other
    frames(3);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(text("Overlay/Beaten/Name").text, "ada");
    EXPECT_EQ(text("Overlay/Beaten/Caption").text, "Record beaten!");
    EXPECT_EQ(text("Overlay/Beaten/Score").text, "10");
    // 25 beats 10 and 20 but not 30, so cyd alone is left in the queue.
    EXPECT_EQ(camera->ScoresToBeat->size(), 1u);  // bob was dropped, not kept for later
    // Seven seconds cover the six that the panel is shown and the fade after them.
    frames(60 * 7);
    EXPECT_FALSE(panel.activeSelf());  // shown 6 s, then faded away
    // One above cyd's 30. The panel is free again, so this record is announced.
    level.score = 31;
    frames(2);
    EXPECT_EQ(text("Overlay/Beaten/Name").text, "cyd");
    EXPECT_TRUE(camera->ScoresToBeat->empty());
}

TEST_F(GameOverlayTest, ATimeRecordIsBeatenByTheGameClock) {
    auto user = std::make_shared<Services::UserData>("eve");
    user->Name = "eve";
    camera->TimesToBeat =
        std::deque<UserHighScore>{UserHighScore(1, user, Services::TimeSpan(83500))};
    // The record is 83500 ms, or 83.5 s: a clock at 83 has not reached it and one at 84 has.
    level.gameTime = 83;
    frames(2);
    EXPECT_FALSE(find("Overlay/Beaten").activeSelf());
    level.gameTime = 84;
    frames(2);
    EXPECT_TRUE(find("Overlay/Beaten").activeSelf());
    // 1:24 is 84 s, where cutting the fraction off 83.5 would show 1:23.
    EXPECT_EQ(text("Overlay/Beaten/Score").text, "00:01:24");
    EXPECT_EQ(text("Overlay/Beaten/Rank").text, "#1");
}

TEST_F(GameOverlayTest, BatteryHiddenWhileChargingShownOnBattery) {
    frames(2);
    Object& icon = find("Overlay/TopBar/Battery");
    EXPECT_FALSE(icon.activeSelf());
    battery = {BatteryStatus::Discharging, 0.15f};
    // Together with the two frames above this is just over 9 s, short of the next battery reading.
    // The two seconds that follow carry the clock past 10 s.
    frames(60 * 9);
    EXPECT_FALSE(icon.activeSelf());  // read every 10 s only
    frames(60 * 2);
    ASSERT_TRUE(icon.activeSelf());
    EXPECT_EQ(overlay->BatteryLevel(), 2);
    EXPECT_EQ(icon.getComponent<Image>()->sprite, "icon/battery2");
    battery = {BatteryStatus::Full, 1.0f};
    // Ten seconds are a full reading interval, so the new status is picked up wherever the timer
    // stood.
    frames(60 * 10);
    EXPECT_FALSE(icon.activeSelf());
}

TEST_F(GameOverlayTest, SwipeStickFollowsTheFingerAndFadesOutOnRelease) {
    frames(2);
    auto& origin = *find("Overlay/SwipeOrigin").getComponent<DayLightButtonScript>();
    auto& offset = *find("Overlay/SwipeOffset").getComponent<DayLightButtonScript>();
    EXPECT_FALSE(origin.object().activeSelf());
    // First the point where the swipe began, then where the finger is now, in screen pixels as the
    // checks below show.
    santa->SwipeInputUI = GestureInterpreter::SwipeStick{{320, 180}, {400, 200}};
    // Eight frames are about 0.13 s, just enough for a fade-in of 1/8 s to finish.
    frames(8);
    EXPECT_TRUE(origin.object().activeSelf());
    EXPECT_TRUE(offset.object().activeSelf());
    EXPECT_NEAR(origin.alpha, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(offset.alpha, origin.alpha);
    // Each image is centred on its finger point.
    UiSystem::of(*scene).buildFrame(1280, 720);
    Vec2 lo, hi;
    ASSERT_TRUE(UiSystem::of(*scene).screenRect(origin.object(), lo, hi));
    EXPECT_NEAR((lo.x + hi.x) / 2, 320, 2);
    EXPECT_NEAR((lo.y + hi.y) / 2, 180, 2);
    ASSERT_TRUE(UiSystem::of(*scene).screenRect(offset.object(), lo, hi));
    EXPECT_NEAR((lo.x + hi.x) / 2, 400, 2);
    EXPECT_NEAR((lo.y + hi.y) / 2, 200, 2);
    santa->SwipeInputUI.reset();
    // Half way through the fade the stick has no input any more, yet its objects must stay active
    // to be seen fading. They are switched off once alpha reaches 0.
    frames(4);
    EXPECT_TRUE(origin.object().activeSelf());
    EXPECT_GT(origin.alpha, 0.0f);
    frames(4);  // 1/8 s after the release
    EXPECT_FLOAT_EQ(origin.alpha, 0.0f);
    EXPECT_FALSE(origin.object().activeSelf());
    EXPECT_FALSE(offset.object().activeSelf());
}

TEST_F(GameOverlayTest, WeaponIconFollowsTheActiveWeaponAndTakesTaps) {
    frames(2);
    // The reference stays valid over the swap, as the same image gets a new sprite.
    Image& icon = *find("Overlay/Weapon/Icon").getComponent<Image>();
    EXPECT_EQ(icon.sprite, "hud/pistol");
    gun(WeaponType::Sniper).OverrideAmmo(3);
    santa->SwapWeapon(WeaponType::Sniper);
    frame();
    EXPECT_EQ(overlay->currentWeaponIconIndex, static_cast<int>(WeaponType::Sniper));
    EXPECT_EQ(icon.sprite, "hud/sniper");
    UiSystem& ui = UiSystem::of(*scene);
    ui.buildFrame(1280, 720);
    Vec2 lo, hi;
    ASSERT_TRUE(ui.screenRect(icon.object(), lo, hi));
    // The weapon control takes the tap; the bar's texts and the open field do not.
    EXPECT_EQ(ui.raycast((lo + hi) / 2.0f), &find("Overlay/Weapon"));
    // The middle of the 1280 by 720 screen, where no control may swallow a touch meant for the
    // game.
    EXPECT_EQ(ui.raycast({640, 360}), nullptr);
    ASSERT_TRUE(ui.screenRect(find("Overlay/TopBar/Score"), lo, hi));
    EXPECT_EQ(ui.raycast((lo + hi) / 2.0f), nullptr);
}

TEST_F(GameOverlayTest, ThePhonesSafeAreaPushesTheBarBelowTheNotch) {
    frames(2);
    UiSystem& ui = UiSystem::of(*scene);
    ui.buildFrame(1280, 720);
    Vec2 lo, hi;
    ASSERT_TRUE(ui.screenRect(find("Overlay/TopBar"), lo, hi));
    // With y growing upwards, 720 is the top edge: without an inset the bar touches it.
    EXPECT_NEAR(hi.y, 720, 0.5f);
    Canvas::setSafeArea({0, 0, 0, 60});  // left, bottom, right, top in pixels
    // The inset is set on Canvas as a whole and not on an object of this scene, so the layout is
    // marked stale before it is built again.
    ui.markDirty();
    ui.buildFrame(1280, 720);
    ASSERT_TRUE(ui.screenRect(find("Overlay/TopBar"), lo, hi));
    // The safe area is static and would shift the layout of later tests. The bar's corners are
    // already measured, so resetting it here does not affect the check below, where 720 - 60 =
    // 660.
    Canvas::setSafeArea(Vec4(0));
    EXPECT_NEAR(hi.y, 660, 0.5f);
}

}  // namespace
}  // namespace hud_test
