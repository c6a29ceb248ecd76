// Re-renders a sky reflection probe at set times of day (denser around sunrise
// and sunset) and once when the day wraps past midnight. Only "important"
// probes are live, unless real-time reflections are forced on.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <functional>

namespace frost {
class ReflectionProbe;
}

namespace VELKT {

class ReflectionProbeManager : public frost::Component {
  public:
    static constexpr float LIVE_PROBE_SIZE = 1024;

    static constexpr std::array<float, 23> IMPORTANT_TIME_OF_DAYS = {
        0.05f, 0.1f,  0.15f, 0.175f, 0.2f,  0.225f, 0.25f, 0.275f, 0.3f,  0.35f, 0.4f, 0.5f,
        0.6f,  0.65f, 0.7f,  0.725f, 0.75f, 0.775f, 0.8f,  0.825f, 0.85f, 0.9f,  0.95f};

    frost::Ref<frost::ReflectionProbe> probe;
    float timeOfDayOffset = 0;
    bool important = false;
    // Raised once after each finished render.
    std::function<void()> renderFinished;

    void reflect(frost::Fields& f) override;
    void update() override;
    void ApplyGraphicsSettings(int qualityLevel);

    bool IsInitialized() const { return _isInitialized; }
    float LastRenderedTimeOfDay() const { return _lastRenderedTimeOfDay; }

  private:
    bool ShouldRender(float tau) const;

    bool _isInitialized = false;
    frost::Vec3 _baseSize{0.0f};
    float _lastRenderedTimeOfDay = -1;
    int _renderID = -1;
    bool _notRenderedYet = true;
    bool _notifyFinishedRender = false;
};

}  // namespace VELKT
