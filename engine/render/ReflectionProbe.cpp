/*
 * Counts render requests and finished ones per probe, with one process-wide flag telling whether a
 * backend does the work.
 */
#include "engine/render/ReflectionProbe.h"

#include <algorithm>

namespace frost {

static bool& backendFlag() {
    static bool flag = false;
    return flag;
}

void ReflectionProbe::setBackendRenders(bool backendRenders) {
    backendFlag() = backendRenders;
}
bool ReflectionProbe::backendRenders() {
    return backendFlag();
}

int ReflectionProbe::renderProbe() {
    ++requests_;
    if (!backendFlag()) finished_ = requests_;
    return requests_;
}

void ReflectionProbe::finishRender(int renderId) {
    // The id moves finished_ forward only, and never past the requests made: with 3 of 5 done, 2
    // leaves 3 and 9 gives 5.
    finished_ = std::clamp(renderId, finished_, requests_);
}

void ReflectionProbe::reflect(Fields& f) {
    f("size", size)("importance", importance)("resolution", resolution)("nearClip", nearClip)(
        "farClip", farClip);
    f("cullingMask", cullingMask)("shadowDistance", shadowDistance)("refreshMode", refreshMode);
    f("timeSlicing", timeSlicing);
}

}  // namespace frost
