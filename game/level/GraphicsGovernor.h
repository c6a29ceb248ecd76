// The level's graphics duty: the graphics switches of the command line, the
// quality level applied to the scene, the frame-rate target, the
// four-per-second frame-rate measurement with dynamic resolution, and the
// physics rate on slow devices. The frame-rate target and the resolution are
// process-wide; the rest belongs to one level scene.
#pragma once

#include "engine/core/Ref.h"
#include "game/shared/TargetFramerateOptions.h"

#include <map>
#include <vector>

namespace VELKT {

class LevelManagementScript;
class ReflectionProbeManager;
class FogManagementScript;
class GraphicsMaterialChangerScript;

class GraphicsGovernor {
  public:
    // Once per process: the switches into GraphicsSwitches.
    static void ProcessCommandLine();
    // The process-wide state as a new process has it (tests).
    static void ResetState();
    static void SetTargetFramerateOption(TargetFramerateOptions option);
    static int TargetFramerate();
    static void ApplyFrameRateSettings();
    // Sets the quality level and the frame-rate option, then applies them to the live level.
    static void ApplySettings(int level, TargetFramerateOptions targetFramerate);
    static int DefaultQualityLevel();
    static void SetDefaultGraphics();
    static float ResolutionScale() { return _resolutionScale; }
    static float MinResolutionScale() { return _minResolutionScale; }

    // A new level scene: full resolution, fresh measurement.
    void Creation();
    // Scene start: the objects that follow the quality level, then the level applied.
    void SceneStart(LevelManagementScript& tree);
    // The current quality level on this scene; `modifiedSettings` also resets the resolution.
    void ApplyToScene(LevelManagementScript& tree, bool modifiedSettings);
    // Per frame.
    void FrameRateStep();

    int FPS() const { return _fps; }
    float StaticRenderScale() const { return _staticRenderScale; }
    bool IsFixedDeltaTime60() const { return _isFixedDeltaTime60; }
    bool CanChangeFixedDeltaTime() const { return _canChangedFixedDeltaTime; }
    float LowFPSTime() const { return _lowFPSTime; }
    float HighFPSTime() const { return _highFPSTime; }
    bool DynamicPipeline() const { return _dynamicPipeline; }

  private:
    void DynamicResolutionCheck();

    static inline bool _shouldProcessCommandLineArguments = true;
    static inline bool _targetFramerateOptionSet = false;
    static inline float _resolutionScale = 1;
    static inline float _minResolutionScale = 0.5f;
    static inline float _resolutionIncreaseRefreshRatePercentage = 1;
    static inline float _resolutionDecreaseRefreshRatePercentage = 0.8f;
    static inline int _refreshRateAtTargetSet = -1;

    int _frameCounter = 0;
    float _frameTimeCounter = 0;
    int _fps = 0;
    float _lowFPSTime = 0, _highFPSTime = 0;
    double _nextDynamicResolutionCheck = 0;
    int _dynamicResolutionCouldIncrease = 0;
    std::map<float, int> _resolutionIncreaseCount;
    double _nextIncreaseResolutionCountDecreaseTime = 0;
    float _staticRenderScale = 1;
    bool _canChangedFixedDeltaTime = false;
    bool _isFixedDeltaTime60 = true;
    bool _dynamicPipeline = false;
    bool _graphicsListsCollected = false;
    std::vector<frost::Ref<ReflectionProbeManager>> _reflectionProbes;
    std::vector<frost::Ref<FogManagementScript>> _otherFogs;
    std::vector<frost::Ref<GraphicsMaterialChangerScript>> _graphicsMaterialChangers;
};

}  // namespace VELKT
