/*
 * Turns the quality level and the frame-rate option into engine settings, then tries to hold the
 * target rate by changing the resolution and the physics step. The switches, the option and the
 * resolution scale are process-wide and outlast a scene, while measurements and object lists
 * belong to one governor. A scene goes through Creation, then SceneStart, which collects the
 * objects and applies the quality level, then FrameRateStep once per frame. ProcessCommandLine has
 * to run before the frame-rate option is set, because the lowest resolution scale is derived from
 * forceNative at that moment.
 */
#include "game/level/GraphicsGovernor.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FogVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/GameCameraScript.h"
#include "game/environment/FogManagementScript.h"
#include "game/environment/GraphicsMaterialChangerScript.h"
#include "game/environment/ReflectionProbeManager.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/CommandLineGraphics.h"
#include "game/shared/DeviceQueries.h"
#include "game/shared/QualityLevels.h"

#include <exception>
#include <limits>

namespace VELKT {

using frost::QualitySettings;
using frost::Time;

namespace {

// The buffers follow the scale only in a pipeline that scales resolution: the
// fixed ones (OpenGL, the null device, --force-native) and Maximum render at
// full size, while the scale still feeds the fog's jitter.
void ScaleRenderBuffers(float scale) {
    bool scales = DeviceQueries::IsDynamicResolutionSupported() &&
                  !LevelManagementScript::GraphicsOverrideForceNative() &&
                  LevelManagementScript::TargetFramerateOption() != TargetFramerateOptions::Maximum;
    if (!scales) scale = 1;
    QualitySettings::resizeBuffers(scale, scale);
}

// Walks down from each root of the scene. The result holds Refs instead of raw pointers, and
// ApplyToScene tests each one before use, so an entry that has become null is skipped.
template <class T>
std::vector<frost::Ref<T>> CollectAll(const frost::Scene& scene) {
    std::vector<frost::Ref<T>> out;
    for (frost::Object* root : scene.roots())
        for (T* t : root->getComponentsInChildren<T>(true)) out.emplace_back(t);
    return out;
}

}  // namespace

void GraphicsGovernor::ProcessCommandLine() {
    if (!_shouldProcessCommandLineArguments) return;
    // The application parsed the switches; they are taken over as given.
    const CommandLineGraphics& given = CommandLineGraphics::given;
    GraphicsSwitches& current = GraphicsSwitches::Current();
    // A switch that was not given leaves the current value alone; it never turns anything back
    // off.
    if (given.noVolumetricFog) current.noVolumetricFog = true;
    if (given.noPostProcess) current.noPostProcess = true;
    if (given.forceNative) current.forceNative = true;
    // The two reflection switches are written as a pair, so giving one clears the other: with only
    // noRealTimeReflection given, forceRealTimeReflections becomes false.
    if (given.noRealTimeReflection || given.forceRealTimeReflection) {
        current.noRealTimeReflections = given.noRealTimeReflection;
        current.forceRealTimeReflections = given.forceRealTimeReflection;
    }
    if (given.noShadows) current.noShadows = true;
    _shouldProcessCommandLineArguments = false;
}

void GraphicsGovernor::ResetState() {
    _shouldProcessCommandLineArguments = true;
    GraphicsSwitches::Current() = GraphicsSwitches{};
    _targetFramerateOptionSet = false;
    _resolutionScale = 1;
    _minResolutionScale = 0.5f;
    _resolutionIncreaseRefreshRatePercentage = 1;
    _resolutionDecreaseRefreshRatePercentage = 0.8f;
    // No real refresh rate equals -1, so the next FrameRateStep that completes a measurement
    // applies the frame-rate settings again.
    _refreshRateAtTargetSet = -1;
}

void GraphicsGovernor::Creation() {
    // The scale is static and may still be lowered from the previous level. It is reset before the
    // option is set, because SetTargetFramerateOption resizes the buffers with it.
    _resolutionScale = 1;
    // Display is only the default for a process in which no option was set; a choice made earlier
    // survives the change of level.
    if (!_targetFramerateOptionSet) SetTargetFramerateOption(TargetFramerateOptions::Display);
    // A new scene starts at full resolution: the buffers too, not only the number.
    ScaleRenderBuffers(_resolutionScale);
    _nextDynamicResolutionCheck =
        Time::unscaledTime() + LevelManagementScript::DYNAMIC_RESOLUTION_STEP_TIME;
    _dynamicResolutionCouldIncrease = 0;
    _resolutionIncreaseCount.clear();
}

void GraphicsGovernor::SetTargetFramerateOption(TargetFramerateOptions option) {
    GraphicsSwitches::Current().targetFramerate = option;
    _targetFramerateOptionSet = true;
    ApplyFrameRateSettings();
    // With forceNative the floor is 1, so a step down from full resolution lands on 1 again and
    // DynamicResolutionCheck changes nothing.
    _minResolutionScale = GraphicsSwitches::Current().forceNative ? 1.0f : 0.3f;
    ScaleRenderBuffers(_resolutionScale);
    if (option == TargetFramerateOptions::Maximum) {
        _resolutionIncreaseRefreshRatePercentage = 0;
        _resolutionDecreaseRefreshRatePercentage = std::numeric_limits<float>::max();
    } else {
        _resolutionIncreaseRefreshRatePercentage = 1;
        _resolutionDecreaseRefreshRatePercentage = 0.9f;
    }
}

// On a 60 Hz display Half gives 30 and Display gives 60. Maximum falls to the default and gets a
// fixed 300, whatever the display reports.
int GraphicsGovernor::TargetFramerate() {
    switch (GraphicsSwitches::Current().targetFramerate) {
        case TargetFramerateOptions::Half:
            return frost::roundToInt(static_cast<float>(DeviceQueries::RefreshRate()) * 0.5f);
        case TargetFramerateOptions::Display:
            return DeviceQueries::RefreshRate();
        default:
            return 300;
    }
}

void GraphicsGovernor::ApplyFrameRateSettings() {
    int r = DeviceQueries::RefreshRate();
    // A count of 2 shows each frame for two refreshes, so a 60 Hz display runs at 30, the same
    // rate TargetFramerate returns for Half.
    QualitySettings::setVSyncCount(
        GraphicsSwitches::Current().targetFramerate == TargetFramerateOptions::Half ? 2 : 1);
    // A display that reports 20 Hz or less is not believed: the platform paces the frames.
    QualitySettings::setTargetFrameRate(r <= 20 ? -1 : TargetFramerate());
    // FrameRateStep compares this with the current rate, so a display that switches rate during
    // play gets a new target.
    _refreshRateAtTargetSet = r;
}

void GraphicsGovernor::ApplySettings(int level, TargetFramerateOptions targetFramerate) {
    // The level is set before the live scene is told, since ApplyToScene takes no level and reads
    // it from QualitySettings. Without a live level only the frame rate is applied here, and the
    // next SceneStart picks up the rest.
    QualitySettings::setLevel(level);
    SetTargetFramerateOption(targetFramerate);
    if (LevelManagementScript* tree = LevelManagementScript::christmasTree.get())
        tree->ApplyGraphicsSettings(true);
    else
        ApplyFrameRateSettings();
}

void GraphicsGovernor::SceneStart(LevelManagementScript& tree) {
    // The lists must be filled before ApplyToScene, which walks them and leaves the snowfall alone
    // until the flag is set.
    _reflectionProbes = CollectAll<ReflectionProbeManager>(tree.scene());
    _otherFogs = CollectAll<FogManagementScript>(tree.scene());
    _graphicsMaterialChangers = CollectAll<GraphicsMaterialChangerScript>(tree.scene());
    _graphicsListsCollected = true;
    ApplyToScene(tree, false);
}

void GraphicsGovernor::ApplyToScene(LevelManagementScript& tree, bool modifiedSettings) {
    int level = QualitySettings::level();
    const QualityLevel& quality = QualityLevels::Get(level);
    ApplyFrameRateSettings();
    if (GameCameraScript* camera = tree.gameCamera.get()) camera->ApplyGraphicsSettings(level);
    if (SantaControlScript* s = tree.santa.get()) s->ApplyGraphicsSettings(level);
    // Time and the flag have to change together: FrameRateStep decides from the flag which way it
    // may switch the physics rate.
    Time::setFixedDeltaTime(LevelManagementScript::FIXED_DELTA_60);
    _isFixedDeltaTime60 = true;

    if (_graphicsListsCollected) {
        if (frost::ParticleSystem* snow = tree.snowfallParticles.get()) {
            snow->noise.enabled = quality.snowfallNoise;
            snow->collision.mode = quality.snowfallCollidesWithWorld
                                       ? frost::CollisionModule::Mode::World
                                       : frost::CollisionModule::Mode::Planes;
        }
    }

    _dynamicPipeline =
        DeviceQueries::IsDynamicResolutionSupported() && !GraphicsSwitches::Current().forceNative;
    QualitySettings::setRenderScale(quality.renderScale);
    _canChangedFixedDeltaTime = quality.physicsRateSwitch;
    // A quality change from the menu starts the resolution afresh; the scene start does not.
    if (modifiedSettings) {
        _resolutionScale = quality.defaultResolutionScale;
        ScaleRenderBuffers(_resolutionScale);
    }
    // Checks and counts start over, so raises counted under the old settings do not hold back the
    // resolution under the new ones.
    double now = Time::unscaledTime();
    _nextDynamicResolutionCheck = now + LevelManagementScript::DYNAMIC_RESOLUTION_STEP_TIME;
    _dynamicResolutionCouldIncrease = 0;
    _resolutionIncreaseCount.clear();
    _nextIncreaseResolutionCountDecreaseTime =
        now + LevelManagementScript::DYNAMIC_RESOLUTION_COUNT_DECREASE_TIME;
    _staticRenderScale = QualitySettings::renderScale();

    // The engine's fog and the volumetric fog exclude each other: the quality level must offer the
    // volumetric one and the command line must not forbid it, otherwise the engine's fog is
    // switched on.
    bool volumetric = quality.volumetricFog && !GraphicsSwitches::Current().noVolumetricFog;
    frost::RenderSettings::of(tree.scene()).fog = !volumetric;
    frost::FogVolume* fog = tree.fogVolume.get();
    if (fog) fog->object().setActive(volumetric);
    if (tree.fogManager) tree.fogManager->setActive(volumetric);
    if (volumetric && fog) {
        fog->raymarchQuality = level;
        // Higher levels march in finer steps: level 0 gives 1.5, level 2 gives 1.0. Shadows in the
        // fog start at level 3.
        fog->raymarchMinStep = static_cast<float>(6 - level) * 0.25f;
        fog->receiveShadows = level > 2;
        tree._dayNightWeather.OpenLoadingFog(tree);
    }
    // Read after setActive above, and through the hierarchy, so a fog volume under an inactive
    // parent counts as off for the other fogs.
    bool mainFogActive = fog && fog->object().activeInHierarchy();
    for (auto& other : _otherFogs)
        if (other)
            other->ApplyGraphicsSettings(mainFogActive, fog ? fog->raymarchQuality : level,
                                         fog ? fog->raymarchMinStep : 1.0f,
                                         fog && fog->receiveShadows);
    for (auto& probe : _reflectionProbes)
        if (probe) probe->ApplyGraphicsSettings(level);
    for (auto& changer : _graphicsMaterialChangers)
        if (changer) changer->ApplyGraphicsSettings(level);
}

// Per frame: the frame rate over a quarter second, then every half second
// the resolution and the physics rate.
void GraphicsGovernor::FrameRateStep() {
    float real = Time::unscaledDeltaTime();
    // The frame that finds the window full does the measuring and is not counted itself. Frames of
    // 0.02 s fill a quarter second after 13, and the next one computes 13 / 0.26 = 50. The divisor
    // is at least the window's length, so it cannot be zero here.
    if (_frameTimeCounter < LevelManagementScript::FPS_REFRESH_TIME) {
        _frameTimeCounter += real;
        ++_frameCounter;
        return;
    }
    _fps = frost::roundToInt(static_cast<float>(_frameCounter) / _frameTimeCounter);
    _frameCounter = 0;
    _frameTimeCounter = 0;
    // Each measurement adds one frame's time, not the window's.
    _lowFPSTime = _fps > LevelManagementScript::FPS_LOW_LIMIT ? 0 : _lowFPSTime + real;
    _highFPSTime = _fps <= LevelManagementScript::FPS_HIGH_LIMIT ? 0 : _highFPSTime + real;

    int r = DeviceQueries::RefreshRate();
    if (r != _refreshRateAtTargetSet) ApplyFrameRateSettings();
    double now = Time::unscaledTime();
    // Measurements come more often than checks, so those in between update only the rate and the
    // low and high times.
    if (now < _nextDynamicResolutionCheck) return;

    if (_nextIncreaseResolutionCountDecreaseTime <= now) {
        // Counted from now, so a long stall takes one off each count and not several.
        _nextIncreaseResolutionCountDecreaseTime =
            now + LevelManagementScript::DYNAMIC_RESOLUTION_COUNT_DECREASE_TIME;
        for (auto& [scale, count] : _resolutionIncreaseCount)
            if (count > 0) --count;
    }
    // The same 20 Hz limit as in ApplyFrameRateSettings: a rate that is not believed gives no
    // target to compare with.
    if (r > 20 && GraphicsSwitches::Current().targetFramerate != TargetFramerateOptions::Maximum)
        DynamicResolutionCheck();
    if (_canChangedFixedDeltaTime) {
        // Going down takes more than 1 s of accumulated low time, going back up more than 2 s of
        // high time. Clearing both at a switch makes the next one earn its time from zero, which
        // keeps the physics rate from flapping.
        if (_isFixedDeltaTime60 && _lowFPSTime > 1) {
            Time::setFixedDeltaTime(LevelManagementScript::FIXED_DELTA_30);
            _isFixedDeltaTime60 = false;
            _lowFPSTime = _highFPSTime = 0;
        } else if (!_isFixedDeltaTime60 && _highFPSTime > 2) {
            Time::setFixedDeltaTime(LevelManagementScript::FIXED_DELTA_60);
            _isFixedDeltaTime60 = true;
            _lowFPSTime = _highFPSTime = 0;
        }
    }
    _nextDynamicResolutionCheck = now + LevelManagementScript::DYNAMIC_RESOLUTION_STEP_TIME;
}

// Down a step whenever the rate misses 90 % of the target; up a step after 11
// checks in a row at the target, and not from a scale left upwards five times
// recently (the counts decay one per 15 s), which damps oscillation.
void GraphicsGovernor::DynamicResolutionCheck() {
    float target = static_cast<float>(TargetFramerate());
    float fps = static_cast<float>(_fps);
    float s = _resolutionScale;
    // With a target of 60 and the 0.9 threshold, a rate below 54 steps down, 60 or more counts
    // towards a step up, and 55 to 59 holds the scale but restarts the count.
    if (_resolutionDecreaseRefreshRatePercentage * target > fps) {
        s = std::max(_resolutionScale - LevelManagementScript::DYNAMIC_RESOLUTION_STEP_SCALE,
                     _minResolutionScale);
        _dynamicResolutionCouldIncrease = 0;
    } else if (_resolutionScale < LevelManagementScript::DYNAMIC_RESOLUTION_MAX_SCALE &&
               _resolutionIncreaseRefreshRatePercentage * target <= fps) {
        auto it = _resolutionIncreaseCount.find(_resolutionScale);
        int n = it == _resolutionIncreaseCount.end() ? 0 : it->second;
        // The limit is tested first, so at a scale left upwards too often the counter stands still
        // instead of building up.
        if (n <= 4 && ++_dynamicResolutionCouldIncrease >= 11) {
            s = std::min(_resolutionScale + LevelManagementScript::DYNAMIC_RESOLUTION_STEP_SCALE,
                         LevelManagementScript::DYNAMIC_RESOLUTION_MAX_SCALE);
            _dynamicResolutionCouldIncrease = 0;
            // Booked under the scale being left, which works because _resolutionScale changes only
            // further down.
            _resolutionIncreaseCount[_resolutionScale] = n + 1;
        }
    } else {
        _dynamicResolutionCouldIncrease = 0;
    }
    if (s != _resolutionScale) {
        _resolutionScale = s;
        ScaleRenderBuffers(s);
    }
}

int GraphicsGovernor::DefaultQualityLevel() {
    std::optional<int> sdk = DeviceQueries::AndroidSdkLevel();
    // Off Android (the desktop) the version cannot be read: the middle choice.
    if (!sdk) return 1;
    if (*sdk < 23) return 0;
    // Only Vulkan devices with 5120 MB or more start at level 2; other devices from SDK 23 on get
    // level 1.
    if (DeviceQueries::GraphicsInterface() == frost::GraphicsInterface::Vulkan)
        return DeviceQueries::SystemMemoryMB() >= 5120 ? 2 : 1;
    return 1;
}

void GraphicsGovernor::SetDefaultGraphics() {
    // Stays at the middle level if a device query throws, so the settings below are applied either
    // way.
    int level = 1;
    try {
        level = DefaultQualityLevel();
    } catch (const std::exception& e) {
        frost::log::error(std::string("Failed to set default graphics: ") + e.what());
    }
    ApplySettings(level, TargetFramerateOptions::Half);
}

}  // namespace VELKT
