/*
 * Runs a lantern, candles and fireflies through day and night and checks what their scripts do to
 * lights, fog, particles, emission colour and the melting area. The fixture builds the three
 * object trees under `holder` and keeps raw pointers to their components. Two tests call wake()
 * and one frame, move the clock through `tree`, then step frames before reading the components.
 * The last test activates `holder` itself and destroys the tree, so the scripts run with no level
 * to ask.
 */
#include "tests/game/daynight/DayNightFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/environment/CandlesScript.h"
#include "game/environment/FireFliesParticlesScript.h"
#include "game/environment/LanternLightScript.h"
#include "game/santa/MeltingAreaScript.h"

namespace environment_test {

using namespace daynight_test;

class NightLights : public DayNightFixture {
  protected:
    // The base SetUp() has to run first: `scene` and `holder` are not declared here and are used
    // from the next line on.
    void SetUp() override {
        DayNightFixture::SetUp();
        Object& lanternObject = scene->createObject("Lantern", holder);
        lanternObject.setPosition({3, 0, 3});
        Object& lanternBulb = scene->createObject("Bulb", &lanternObject);
        // Light and fog light share this child object, while mesh and script sit on the lantern.
        // The flicker test measures the jitter on the bulb's position.
        lanternBulb.setLocalPosition({0, 1.5f, 0});
        lanternLight = &lanternBulb.addComponent<Light>();
        // Starts lit, so the later check for intensity 0 by day proves that the script turned it
        // down.
        lanternLight->intensity = 1;
        lanternFog = &lanternBulb.addComponent<FogLight>();
        lanternMesh = &lanternObject.addComponent<MeshRenderer>();
        lantern = &lanternObject.addComponent<LanternLightScript>();
        lantern->lanternLight = *lanternLight;
        lantern->lanternFogLight = *lanternFog;
        lantern->lanternMesh = *lanternMesh;

        Object& candlesObject = scene->createObject("Candles", holder);
        candlesObject.setPosition({-3, 0, 3});
        candlesLight = &candlesObject.addComponent<Light>();
        auto& area = candlesObject.addComponent<SphereCollider>();
        area.setRadius(2);
        area.setTrigger(true);
        meltingArea = &candlesObject.addComponent<MeltingAreaScript>();
        meltingArea->trigger = area;
        Object& flameObject = scene->createObject("Flame", &candlesObject);
        flame = &flameObject.addComponent<ParticleSystem>();
        candles = &candlesObject.addComponent<CandlesScript>();
        candles->candlesLight = *candlesLight;
        candles->flameParticles = {Ref<ParticleSystem>(*flame)};
        candles->meltingArea = *meltingArea;

        Object& fliesObject = scene->createObject("Fireflies", holder);
        flies = &fliesObject.addComponent<ParticleSystem>();
        fliesObject.addComponent<FireFliesParticlesScript>().fireFlyParticles = *flies;
    }

    // Non-owning pointers into the scene's objects, filled by SetUp() and usable as long as those
    // objects exist.
    Light* lanternLight = nullptr;
    FogLight* lanternFog = nullptr;
    MeshRenderer* lanternMesh = nullptr;
    LanternLightScript* lantern = nullptr;
    Light* candlesLight = nullptr;
    MeltingAreaScript* meltingArea = nullptr;
    ParticleSystem* flame = nullptr;
    CandlesScript* candles = nullptr;
    ParticleSystem* flies = nullptr;
};

TEST_F(NightLights, DarkByDayFlickeringAtNightAndOutAboutASecondAfterDawn) {
    wake();
    frame();
    EXPECT_FALSE(lanternLight->enabled());
    EXPECT_FLOAT_EQ(lanternLight->intensity, 0);
    EXPECT_FALSE(lanternFog->enabled());
    // The white passed in differs from the expected black, so this argument cannot make the check
    // pass.
    EXPECT_EQ(lanternMesh->properties.getColor("_EmissionColor", Color::white()), Color::black());
    EXPECT_FALSE(flies->emission.enabled);

    tree->SetTimeOfDay(0.1f);
    Vec3 placed = lanternLight->object().position();
    // Both start values lie outside the expected 0.7 to 1.25, so the first sample replaces them.
    float lowest = 10, highest = 0, farthest = 0;
    for (int i = 0; i < 600; ++i) {
        frame();
        ASSERT_TRUE(lanternLight->enabled());
        // The light was at 0 by day, so its first frames at night may lie below 0.7. Sampling
        // covers frames 121 to 599, after the rise.
        if (i > 120) {
            lowest = std::min(lowest, lanternLight->intensity);
            highest = std::max(highest, lanternLight->intensity);
        }
        farthest = std::max(farthest, glm::distance(lanternLight->object().position(), placed));
    }
    EXPECT_TRUE(lanternFog->enabled()) << "the fog light burns with it";
    EXPECT_GE(lowest, 0.7f);
    EXPECT_LE(highest, 1.25f);
    EXPECT_GT(highest - lowest, 0.01f) << "it flickers";
    EXPECT_GT(farthest, 0.0f) << "and jitters";
    EXPECT_LE(farthest, 1.0f + 1e-4f) << "never farther than a unit from where it hangs";
    Color light = lanternLight->color;
    EXPECT_GT(light.r, 0.9f) << "between yellow and orange";
    EXPECT_EQ(lanternMesh->properties.getColor("_EmissionColor"), lanternLight->color);
    EXPECT_TRUE(flies->emission.enabled);

    // Dawn: the intensity (about 1) falls at one unit per second of real time while no game goes.
    tree->SetTimeOfDay(0.3f);
    // Starting anywhere from 0.7 to 1.25, the light still has 0.2 to 0.75 left after half a
    // second.
    runSeconds(0.5);
    EXPECT_TRUE(lanternLight->enabled());
    EXPECT_GT(lanternMesh->properties.getColor("_EmissionColor").r, 0.0f)
        << "the glow fades with the light";
    // That makes 1.5 seconds since dawn, enough to bring even 1.25 down to 0.
    runSeconds(1.0);
    EXPECT_FALSE(lanternLight->enabled());
    EXPECT_FALSE(lanternFog->enabled());
    EXPECT_EQ(lanternMesh->properties.getColor("_EmissionColor", Color::white()), Color::black());
    EXPECT_FALSE(flies->emission.enabled);
}

TEST_F(NightLights, CandlesMeltSnowmenOnlyAtNight) {
    wake();
    frame();
    struct Case {
        float t;
        bool burning;
    };
    // The expected state flips from every case to the next, so a state left over from the case
    // before fails. The pairs 0.1 and 0.3, and 0.75 and 0.85, lie on either side of the change
    // between night and day.
    const Case cases[] = {
        {0.5f, false}, {0.1f, true}, {0.3f, false}, {0.85f, true}, {0.75f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        tree->SetTimeOfDay(c.t);
        frame();
        EXPECT_EQ(meltingArea->enabled(), c.burning);
        EXPECT_EQ(flame->emission.enabled, c.burning);
        EXPECT_EQ(candles->FlamesBurning(), c.burning);
    }
}

TEST_F(NightLights, WithoutALevelTheyKeepTheirDaytimeBehaviour) {
    holder->setActive(true);
    // The tree goes before the first frame, so the scripts have not run a frame with a level.
    scene->destroy(tree->object());
    frame();
    frame();
    // Guards the premise: with a tree still registered, the checks below would pass merely because
    // it is day.
    ASSERT_FALSE(LevelManagementScript::christmasTree);
    EXPECT_FALSE(lanternLight->enabled());
    EXPECT_FALSE(meltingArea->enabled());
    EXPECT_FALSE(flies->emission.enabled);
    EXPECT_TRUE(flies->main.useUnscaledTime) << "the real clock without a level";
}

}  // namespace environment_test
