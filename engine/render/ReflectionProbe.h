// A cube map of the surroundings inside a box, re-rendered on request.
// renderProbe() records a request and returns its id. A drawing backend claims
// the requests (setBackendRenders(true)) and finishes them with finishRender();
// without one, as in headless runs, a request counts as finished at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace frost {

class ReflectionProbe : public Component {
  public:
    enum class RefreshMode { OnAwake, EveryFrame, ViaScripting };
    enum class TimeSlicing { AllFacesAtOnce, IndividualFaces, NoTimeSlicing };

    Vec3 size{10.0f};
    int importance = 1;
    int resolution = 128;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    uint32_t cullingMask = 0xffffffffu;
    float shadowDistance = 100.0f;
    RefreshMode refreshMode = RefreshMode::ViaScripting;
    TimeSlicing timeSlicing = TimeSlicing::AllFacesAtOnce;

    int renderProbe();
    bool isFinishedRendering(int renderId) const { return renderId <= finished_; }
    int renderRequests() const { return requests_; }

    // For the backend: the newest request, and marking requests up to an id done.
    int pendingRequest() const { return requests_ > finished_ ? requests_ : 0; }
    void finishRender(int renderId);
    static void setBackendRenders(bool backendRenders);
    static bool backendRenders();

    void reflect(Fields& f) override;

  private:
    int requests_ = 0;
    int finished_ = 0;
};

}  // namespace frost
