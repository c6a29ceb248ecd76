// Decides which cube faces of which reflection probes to draw this frame:
// each probe refreshes as its mode says (once at start, every frame, or on
// request), spreads its faces over frames as its time slicing says, and all
// of them together stay within the quality level's budget. No GL here.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/ReflectionProbe.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace frost::gl {

struct ProbeBudget {
    int probes = 0;         // probes kept live at once, the most important first
    int facesPerFrame = 0;  // cube faces drawn per frame over all probes
    int resolution = 16;    // the largest face size, in texels
};

// 0: no probes; faces and sizes grow with the level.
ProbeBudget probeBudget(int qualityLevel);

struct ProbeFace {
    ReflectionProbe* probe = nullptr;
    int face = 0;        // GL cube-map face order: +x, -x, +y, -y, +z, -z
    int resolution = 0;  // of the probe's cube this frame
};

class ProbeScheduler {
  public:
    // The faces to draw now for the enabled probes in `probes`, nearest to
    // `eye` first among equally important ones. Requests of probes left out
    // of the budget finish at once, so nobody waits on a picture never drawn.
    void plan(const std::vector<ReflectionProbe*>& probes, Vec3 eye, const ProbeBudget& budget,
              std::vector<ProbeFace>& faces);
    // After the planned faces are drawn: a probe whose six faces are all
    // drawn is ready, and its request (if any) finishes.
    void drawn(const std::vector<ProbeFace>& faces);

    // Whether the probe has a complete cube to sample.
    bool ready(const ReflectionProbe* probe) const;
    // The ready probe whose box holds `point`, the most important and then
    // the smallest; null when none does.
    ReflectionProbe* probeAt(const std::vector<ReflectionProbe*>& probes, Vec3 point) const;

  private:
    struct State {
        Ref<ReflectionProbe> probe;  // a new probe at a freed one's address starts afresh
        uint8_t facesLeft = 0;       // bit per face still to draw in this refresh
        int request = 0;             // the request this refresh answers (0: none)
        bool started = false;        // refreshed at least once
        bool ready = false;          // all six faces drawn at least once
        int resolution = 0;
        bool seen = false;
    };
    std::unordered_map<const ReflectionProbe*, State> states_;
    std::vector<std::pair<float, ReflectionProbe*>> order_;
};

}  // namespace frost::gl
