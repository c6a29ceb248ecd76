/*
 * Sets up a sky probe for the quality level, then asks for a new render when the time of day
 * crosses a listed mark. ApplyGraphicsSettings has to run first, since update does nothing until
 * it has. One render is in flight at a time: update waits for the last one, reports it, then
 * considers the next.
 */
#include "game/environment/ReflectionProbeManager.h"

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/ReflectionProbe.h"
#include "game/shared/GraphicsSwitches.h"
#include "game/shared/LevelContext.h"

#include <algorithm>

namespace VELKT {

void ReflectionProbeManager::reflect(frost::Fields& f) {
    f("probe", probe)("timeOfDayOffset", timeOfDayOffset)("important", important);
}

void ReflectionProbeManager::ApplyGraphicsSettings(int qualityLevel) {
    frost::ReflectionProbe* p = probe.get();
    if (!p) return;
    // Kept from the first call, before the size is overwritten with LIVE_PROBE_SIZE.
    if (!_isInitialized) _baseSize = p->size;
    _isInitialized = true;
    p->timeSlicing = frost::ReflectionProbe::TimeSlicing::IndividualFaces;
    bool none = GraphicsSwitches::Current().noRealTimeReflections;
    bool force = GraphicsSwitches::Current().forceRealTimeReflections;
    // Switching reflections off wins over forcing them; forcing lifts levels 0 and 1 to 2.
    int level = none ? 0 : force ? std::max(qualityLevel, 2) : qualityLevel;
    bool live = level > 0 && (important || force);
    p->object().setActive(live);
    p->setEnabled(live);
    p->size = live ? frost::Vec3(LIVE_PROBE_SIZE) : _baseSize;
    // The probe captures the sky only.
    p->refreshMode = frost::ReflectionProbe::RefreshMode::ViaScripting;
    p->farClip = 1;
    p->cullingMask = 0;
    p->shadowDistance = 0;
    p->resolution = level > 2 ? 32 : 16;
}

// Last render at 0.31 and now 0.36: the 0.35 mark was crossed, so render. A smaller time than the
// last means the day wrapped.
bool ReflectionProbeManager::ShouldRender(float tau) const {
    if (_notRenderedYet || tau < _lastRenderedTimeOfDay) return true;
    for (float x : IMPORTANT_TIME_OF_DAYS)
        if (_lastRenderedTimeOfDay < x && x <= tau) return true;
    return false;
}

void ReflectionProbeManager::update() {
    frost::ReflectionProbe* p = probe.get();
    LevelContext* tree = LevelContext::Current();
    if (!_isInitialized || !p || !p->enabled() || !tree) return;
    if (!_notRenderedYet && !p->isFinishedRendering(_renderID)) return;
    // Cleared before the callback, so each render is reported once.
    if (_notifyFinishedRender) {
        _notifyFinishedRender = false;
        if (renderFinished) renderFinished();
    }
    float tau = frost::repeat(tree->TimeOfDay() + timeOfDayOffset, 1.0f);
    if (frost::approximately(tau, _lastRenderedTimeOfDay)) return;
    if (!ShouldRender(tau)) return;
    _lastRenderedTimeOfDay = tau;
    _renderID = p->renderProbe();
    _notRenderedYet = false;
    _notifyFinishedRender = true;
}

}  // namespace VELKT
