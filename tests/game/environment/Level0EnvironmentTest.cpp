// Level 0 as shipped: its camera, start views and decorations are wired to the
// level controller and follow the day.
#include "engine/core/ContentReader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "game/art/ArtComponents.h"
#include "game/camera/GameCameraScript.h"
#include "game/camera/StartCameraCompositionScript.h"
#include "game/environment/CandlesScript.h"
#include "game/environment/FireFliesParticlesScript.h"
#include "game/environment/LanternLightScript.h"
#include "game/environment/XMASEmissionScript.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/MeltingAreaScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/DeviceQueries.h"
#include "game/ui/UIRegistration.h"
#include "game/ui/menu/MenuScript.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace environment_test {

using namespace frost;
using namespace VELKT;

// Loads the real level for each test and runs it with fixed inputs. The static state of the
// controller, saves and quality settings survives a scene, so SetUp() clears it before loading.
class Level0Environment : public ::testing::Test {
  protected:
    void SetUp() override {
        // All component types are registered before the loader below builds the scene that uses
        // them.
        registerPhysicsComponents();
        registerNavigationComponents();
        RegisterArtComponents();
        RegisterLevelComponents();
        registerUiComponents();
        UI::RegisterUI();
        UI::Menu::MenuScript::stayHidden = true;  // the tests drive the level themselves
        Time::reset();
        // A fixed seed makes random choices in the level repeat from run to run.
        Random::seed(1225);
        QualitySettings::reset();
        LevelManagementScript::ResetGraphicsState();
        LevelManagementScript::_firstPlay = true;
        LevelManagementScript::saveData.reset();
        LevelManagementScript::upgradesData.reset();
        // A fixed 60 Hz keeps the frame rate target independent of the machine's own display.
        DeviceQueries::refreshRate = [] { return 60; };
        // A folder per test: CTest runs the cases as processes side by side, and
        // each clears its folder (and the navigation cache in it) as it starts and ends.
        dataDir = std::filesystem::temp_directory_path() /
                  ("snowball-level0-environment-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Also clears what an aborted earlier run may have left behind, as its TearDown() would
        // not have removed it.
        std::filesystem::remove_all(dataDir);
        DataFolder::setOverride(dataDir);
        SceneLoader loader(frost::ContentReader::root());
        LoadError error;
        scene = loader.load("Level0", error);
        // A fatal failure in SetUp() skips the test body but not TearDown(), which therefore has
        // to cope with an empty scene.
        ASSERT_TRUE(scene) << error.message();
        // One frame lets the scene start before the controller is fetched from its static
        // reference.
        loop.frame(*scene, 1.0f / 60.0f);
        tree = LevelManagementScript::christmasTree.get();
        ASSERT_NE(tree, nullptr);
    }
    void TearDown() override {
        // The scene goes first, while the queries and the data folder it was started with are
        // still in place. The folder is deleted last, once nothing in the scene can write to it.
        scene.reset();
        DeviceQueries::Reset();
        DataFolder::setOverride({});
        std::filesystem::remove_all(dataDir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.frame(*scene, 1.0f / 60.0f);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Scene> scene;
    // Not owned: it points into the scene and is invalid once that is destroyed.
    LevelManagementScript* tree = nullptr;
    FrameLoop loop;
};

TEST_F(Level0Environment, CameraAndStartViewsForEachTimeOfDay) {
    GameCameraScript* camera = tree->gameCamera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->object().tag(), "MainCamera");
    EXPECT_TRUE(camera->graphicsCamera);
    EXPECT_TRUE(camera->mediumPostProcessVolume);
    EXPECT_TRUE(camera->slowMotionPostProcessVolume);
    EXPECT_TRUE(camera->audioListenerObject);

    ASSERT_GE(tree->startCameras.size(), 3u);
    // Below any time of day, so the first entry passes the order check.
    float previous = -1;
    for (const StartCameraComposition& entry : tree->startCameras) {
        SCOPED_TRACE(entry.timeOfDay);
        ASSERT_TRUE(entry.composition);
        EXPECT_GT(entry.timeOfDay, previous) << "ordered by time of day";
        // An entry covers the time leading up to its own value, so a moment just before it must
        // select it. The order check above matters for this: the 0.01 must not reach back past the
        // previous entry.
        tree->SetTimeOfDay(entry.timeOfDay - 0.01f);
        EXPECT_EQ(tree->CurrentStartCamera(), entry.composition.get());
        EXPECT_TRUE(entry.composition->object().activeSelf());
        ASSERT_TRUE(entry.composition->santaPosition);
        // Santa has to be moved to the marked place of the chosen view; half a unit of tolerance
        // allows for settling on the ground.
        EXPECT_LT(distance(tree->santa->object().position(),
                           entry.composition->santaPosition->position()),
                  0.5f);
        previous = entry.timeOfDay;
    }
}

TEST_F(Level0Environment, DecorationsLightUpAtNightAndCandlesMeltOnlyThen) {
    std::vector<LanternLightScript*> lanterns = scene->findComponents<LanternLightScript>();
    std::vector<CandlesScript*> candles = scene->findComponents<CandlesScript>();
    // The loops below would pass without checking anything if the level had no lanterns or
    // candles.
    ASSERT_FALSE(lanterns.empty());
    ASSERT_FALSE(candles.empty());
    ASSERT_FALSE(scene->findComponents<FireFliesParticlesScript>().empty());
    ASSERT_FALSE(scene->findComponents<XMASEmissionScript>().empty());
    ASSERT_TRUE(candles[0]->meltingArea);
    // Day, night, then day again, so that both switching on and switching off are seen.
    for (float t : {0.5f, 0.9f, 0.4f}) {
        SCOPED_TRACE(t);
        bool night = t > 0.8f;
        tree->SetTimeOfDay(t);
        // 150 frames are 2.5 s, time for the decorations to notice the change and finish
        // switching.
        frames(150);
        for (LanternLightScript* lantern : lanterns)
            EXPECT_EQ(lantern->lanternLight->enabled(), night);
        for (CandlesScript* candle : candles) EXPECT_EQ(candle->meltingArea->enabled(), night);
    }
}

}  // namespace environment_test
