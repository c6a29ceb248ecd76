/*
 * Tests the level controller through its public calls: which controller counts, when a game can
 * start and end, how defeats score, what gets saved, and how slow motion and pickup notices run.
 * Most tests set fields first, then wake the level, run a frame and start a game. The save data
 * and upgrades are static members of the controller, so they outlive a scene and have to be
 * cleared between games that must not affect each other.
 */
#include "LevelFixture.h"

#include "engine/localization/LocalizationSystem.h"
#include "game/shared/LanguageStartup.h"
#include "game/ui/menu/MenuScript.h"

#include <chrono>

namespace level_test {

using Controller = LevelFixture;

TEST_F(Controller, OneControllerPerSceneAndStateMachine) {
    wake();
    EXPECT_EQ(LevelManagementScript::christmasTree.get(), tree);
    Object& second = scene->createObject("SecondTree");
    second.addComponent<LevelManagementScript>();
    // The duplicate's object is gone from the scene after this frame.
    frame();
    EXPECT_EQ(LevelManagementScript::christmasTree.get(), tree) << "the first controller stays";
    EXPECT_EQ(scene->find("SecondTree"), nullptr) << "the second destroys its own object";

    EXPECT_TRUE(tree->CanGameGetStarted());
    EXPECT_TRUE(tree->StartGame());
    EXPECT_TRUE(tree->IsGameGoing());
    EXPECT_FALSE(tree->StartGame()) << "a game already going cannot start again";
    // Ending the game leads to a state from which StartGame refuses, so going and over are both
    // closed to a new start.
    tree->GameOverAndSaveLevelEnd(true);
    EXPECT_TRUE(tree->IsGameOver());
    EXPECT_FALSE(tree->StartGame()) << "a scene never hosts a second game";
    EXPECT_TRUE(tree->IsGameOver());
}

// What Santa, the snowmen, the camera and the environment see of the level:
// the first controller while it lives, never a duplicate, nothing once gone.
TEST_F(Controller, TheLevelContextIsTheLiveControllerOnly) {
    wake();
    EXPECT_EQ(LevelContext::Current(), static_cast<LevelContext*>(tree));
    Object& second = scene->createObject("SecondTree");
    second.addComponent<LevelManagementScript>();
    frame();
    EXPECT_EQ(LevelContext::Current(), static_cast<LevelContext*>(tree))
        << "a duplicate never takes over";
    EXPECT_FALSE(LevelContext::IsInGame());
    ASSERT_TRUE(tree->StartGame());
    EXPECT_TRUE(LevelContext::IsInGame());
    EXPECT_EQ(&LevelContext::Current()->LevelObject(), &tree->object());

    scene->destroy(tree->object());
    frame();
    EXPECT_EQ(LevelContext::Current(), nullptr) << "a destroyed level is not handed out";
    EXPECT_FALSE(LevelContext::IsInGame());
    // The controller was destroyed with its object, so the fixture's pointer would dangle.
    tree = nullptr;
}

// A level opened by itself, without the start-up scene, applies the language
// state once the strings are ready; a duplicate controller does not.
TEST_F(Controller, TheLevelAppliesTheLanguageStateOnceTheStringsAreReady) {
    auto& strings = LocalizationSystem::main();
    // The string tables are shared by the whole process, so an earlier test may have filled them.
    // Without this the first frame might already find strings.
    strings.reset();
    int applied = 0;
    // The hook is static but captures a local by reference, so it has to be cleared before this
    // test returns.
    LanguageStartup::initialize = [&applied] { ++applied; };
    wake();
    // Were the duplicate to apply the state as well, the count at the end would be 2.
    scene->createObject("SecondTree").addComponent<LevelManagementScript>();
    frame();
    EXPECT_EQ(applied, 0) << "no strings yet";
    LocalizationSystem::Options options;
    options.stringsFolder = std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content/strings";
    options.preferredLanguages = std::vector<std::string>{"en-US"};
    ASSERT_TRUE(strings.initialize(options));
    // The limit is on the wall clock, as the number of frames needed is not known. On a timeout
    // the count stays 0 and the check below fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (applied == 0 && std::chrono::steady_clock::now() < deadline) frame();
    // Two more frames give a second application the chance to show.
    frames(2);
    EXPECT_EQ(applied, 1);
    LanguageStartup::initialize = nullptr;
    strings.reset();
}

TEST_F(Controller, ScoreOfACarryingSnowmanDefeatedDuringACoordinatedWave) {
    tree->snowmanCoordinationInterval = 10;  // first wave 6.6..10 s in, 4 s long
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    // The latest start of the first wave is 10 s in, so 12 s is enough to meet one.
    ASSERT_TRUE(runUntil([&] { return tree->OngoingSnowmanCoordination(); }, 12));

    Object& o = scene->instantiate(*snowmanTemplate, tree->object().position() + Vec3(1.2f, 0, 0),
                                   Quat(1, 0, 0, 0));
    auto* snowman = o.getComponent<SnowmanScript>();
    // Set before Initialize, so that the snowman starts from this health and the score below can
    // be predicted.
    snowman->baseHealth = 5;
    snowman->Initialize();
    PresentScript* present = tree->StealPresent(*snowman);
    ASSERT_NE(present, nullptr);
    snowman->TakePresent(*present);
    int before = tree->Score();
    tree->SnowmanDefeated(*snowman, WeaponType::Sniper);
    // The gain is 8: the base health of 5, and 3 more for a defeat that has both a carried present
    // and a running wave.
    EXPECT_EQ(tree->Score() - before, 5 + 1 + 2);
    EXPECT_EQ(tree->Statistics().defeatedSnowmansSniper, 1u);
}

TEST_F(Controller, DefeatsCountOutsideAGameButScoreOnlyDuringOne) {
    wake();
    frame();
    Object& o = scene->instantiate(*snowmanTemplate, Vec3(5, 0, 5), Quat(1, 0, 0, 0));
    auto* snowman = o.getComponent<SnowmanScript>();
    snowman->Initialize();
    // Each case names its counter by a member pointer, so one loop can check different fields of
    // the statistics.
    struct Case {
        std::optional<WeaponType> weapon;
        uint64_t InGameStatistics::*counter;
    };
    // The last case is a value outside the named weapons, and it counts as a pistol. That makes
    // two pistol defeats in the table.
    const Case cases[] = {{WeaponType::Pistol, &InGameStatistics::defeatedSnowmansPistol},
                          {WeaponType::ShotGun, &InGameStatistics::defeatedSnowmansShotGun},
                          {WeaponType::MachineGun, &InGameStatistics::defeatedSnowmansMachineGun},
                          {WeaponType::Flare, &InGameStatistics::defeatedSnowmansFlare},
                          {WeaponType::Bubble, &InGameStatistics::defeatedSnowmansBubble},
                          {static_cast<WeaponType>(42), &InGameStatistics::defeatedSnowmansPistol}};
    for (const Case& c : cases) {
        // Read afresh for each case, because the pistol counter is raised twice.
        uint64_t before = tree->Statistics().*c.counter;
        tree->SnowmanDefeated(*snowman, c.weapon);
        EXPECT_EQ(tree->Statistics().*c.counter, before + 1);
    }
    tree->SnowmanDefeated(*snowman, std::nullopt);  // a lantern or a fire: no weapon
    // Six cases and the defeat without a weapon make 7. The latter raises the total but leaves the
    // pistol counter at 2.
    EXPECT_EQ(tree->Statistics().defeatedSnowmans, 7u);
    EXPECT_EQ(tree->Statistics().defeatedSnowmansPistol, 2u);
    EXPECT_EQ(tree->Score(), 0) << "no game is going";
}

TEST_F(Controller, GameOverSavesCreditsAndPublishesOnce) {
    struct Case {
        int score;
        int32_t credited;
    };
    // A cookie costs 75 points and the rest is dropped: 149 / 75 gives 1, 150 gives 2 and 74 gives
    // 0.
    for (Case c : {Case{149, 1}, Case{150, 2}, Case{74, 0}, Case{0, 0}}) {
        // The static data and the files must both go, or the cookies and plays of the previous
        // case would be added to this one.
        LevelManagementScript::upgradesData.reset();
        LevelManagementScript::saveData.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        buildLevel();
        wake();
        frame();
        ASSERT_TRUE(tree->StartGame());
        tree->AddScore(c.score);
        tree->GameOverAndSaveLevelEnd(true);
        // The second call must change nothing, which the single play and the credited cookies
        // below confirm.
        tree->GameOverAndSaveLevelEnd(true);
        tree->AddScore(1000);
        EXPECT_EQ(tree->Score(), c.score) << "the score is frozen once the game is over";
        EXPECT_EQ(UI::Menu::MenuScript::LoadUpgradesFile().Cookies, c.credited) << c.score;
        SaveData records = UI::Menu::MenuScript::LoadRecordsFile();
        EXPECT_EQ(records.Plays(), 1) << "saved once";
        ASSERT_TRUE(records.GetLevelRecord(0));
        // The old controller has to be gone before the next case builds its level, or the new one
        // would be taken for a duplicate.
        scene.reset();
    }
}

TEST_F(Controller, CookiesAndScoreStopAtTheTopOfTheirRange) {
    // This is 47 below the top of the 32-bit range, while the score reached below is worth over 28
    // million cookies. A plain addition would overflow.
    LevelManagementScript::upgradesData = UpgradesData({"cookies;2147483600"});
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    tree->AddScore(2147483000);
    // The sum would be 2147484000, which is 353 too many, so the score stops at 2147483647.
    tree->AddScore(1000);
    EXPECT_EQ(tree->Score(), INT32_MAX);
    tree->GameOverAndSaveLevelEnd(true);
    EXPECT_EQ(LevelManagementScript::upgradesData->Cookies, INT32_MAX);
    EXPECT_EQ(UI::Menu::MenuScript::LoadUpgradesFile().Cookies, INT32_MAX);
    EXPECT_EQ(UI::Menu::MenuScript::LoadRecordsFile().GetLevelRecord(0)->scoreRecord, INT32_MAX);
}

TEST_F(Controller, LeavingAGameRecordsStatisticsAndCookiesButNoLevelResult) {
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    tree->AddScore(300);
    Object& o = scene->instantiate(*snowmanTemplate, Vec3(5, 0, 5), Quat(1, 0, 0, 0));
    tree->SnowmanDefeated(*o.getComponent<SnowmanScript>(), WeaponType::Pistol);
    // With false the game counts as left, not finished: there is no record for the level, but the
    // defeat and the cookies are kept.
    tree->GameOverAndSaveLevelEnd(false);
    SaveData records = UI::Menu::MenuScript::LoadRecordsFile();
    EXPECT_FALSE(records.GetLevelRecord(0));
    EXPECT_EQ(records.DefeatedSnowmans(), 1u);
    // 303 / 75 gives 4 cookies, and the 3 points left over are lost.
    EXPECT_EQ(UI::Menu::MenuScript::LoadUpgradesFile().Cookies, (300 + 3) / 75);
}

TEST_F(Controller, SlowMotionGlidesOnTheRealClockAndLastsFiveGameSeconds) {
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    frame();
    // Both clocks are noted, because slow motion stretches game time while real time runs on at
    // its usual rate.
    double start = Time::time();
    double realStart = Time::unscaledTime();
    tree->SlowMotion();
    double gameClockAtEnd = -1, realAtEnd = -1, realWhenNormal = -1;
    float lowest = 1;
    // At most 1800 frames, which is 30 real seconds. The loop ends early once the scale is back to
    // normal.
    for (int i = 0; i < 60 * 30 && realWhenNormal < 0; ++i) {
        frame();
        lowest = std::min(lowest, tree->GameTimeScale());
        // The test on realAtEnd takes this reading once, on the first frame more than five game
        // seconds after the pickup.
        if (realAtEnd < 0 && Time::time() > start + 5) {
            gameClockAtEnd = Time::time();
            realAtEnd = Time::unscaledTime();
        }
        if (realAtEnd >= 0 && !tree->IsSlowMotion()) realWhenNormal = Time::unscaledTime();
    }
    EXPECT_FLOAT_EQ(lowest, LevelManagementScript::SLOW_MOTION_TIME_SCALE);
    ASSERT_GT(realWhenNormal, 0);
    EXPECT_NEAR(realWhenNormal - realAtEnd, 0.75, 0.05)
        << "the scale glides back at one unit per real second";
    // Gliding from 1 down to 0.25 takes 0.75 real seconds and covers about 0.47 game seconds. The
    // other 4.53 at a quarter speed take 18.1, and gliding back takes 0.75 more, which makes about
    // 19.6.
    EXPECT_NEAR(realWhenNormal - realStart, 19.6, 0.5) << "about 19 real seconds in all";
    EXPECT_NEAR(gameClockAtEnd - start, 5.0, 0.02);
    EXPECT_NEAR(tree->SlowMotionStrength(), 0.0f, 1e-6f);
}

}  // namespace level_test

namespace level_test {

TEST_F(Controller, PickupNoticesKeepTheLatestOfEachKindForTheHud) {
    wake();
    frame();
    EXPECT_FALSE(tree->LatestWeaponNotice());
    tree->WeaponPickedUp(WeaponType::Sniper);
    tree->SlowMotion();
    // These frames put the two effect notices at different real times, so that their order can be
    // checked below.
    frames(10);
    // The effect lasts 10 s in total with 4 s left. The notice must carry the time left as it was
    // passed.
    tree->EffectPickedUp(PickupEffectType::Bubbles, 10.0f, 4.0f);
    ASSERT_TRUE(tree->LatestWeaponNotice());
    EXPECT_EQ(tree->LatestWeaponNotice()->weapon, WeaponType::Sniper);
    auto slow = tree->LatestEffectNotice(PickupEffectType::SlowMotion);
    ASSERT_TRUE(slow);
    EXPECT_FLOAT_EQ(slow->totalTime, LevelManagementScript::SLOW_MOTION_DURATION);
    auto bubbles = tree->LatestEffectNotice(PickupEffectType::Bubbles);
    ASSERT_TRUE(bubbles);
    EXPECT_FLOAT_EQ(bubbles->timeLeft, 4.0f);
    EXPECT_GT(bubbles->realTime, slow->realTime) << "stamped on the real clock";
    // A kind that was not picked up has no notice, even though other kinds have one.
    EXPECT_FALSE(tree->LatestEffectNotice(PickupEffectType::Sprint));
}

}  // namespace level_test
