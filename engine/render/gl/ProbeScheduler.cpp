/*
 * plan ranks the probes, starts refreshes and lists the faces to draw, and drawn ticks those faces
 * off and completes a refresh with its sixth. Both work on states_, keyed by probe address, which
 * ready and probeAt then read. The caller must pass drawn the faces it really drew, because a face
 * not ticked off is planned again.
 */
#include "engine/render/gl/ProbeScheduler.h"

#include "engine/core/Object.h"
#include "engine/render/ReflectionProbe.h"

#include <algorithm>

namespace frost::gl {
namespace {

constexpr uint8_t kAllFaces = 0x3f;

// Zero inside the box or on its surface. The box is axis-aligned around the object's position:
// with size 10 on x the half is 5, so a point 8 away along x is at distance 3.
float distanceToBox(const ReflectionProbe& p, Vec3 point) {
    Vec3 centre = p.object().position();
    Vec3 half = glm::abs(p.size) * 0.5f;
    Vec3 outside = glm::max(glm::abs(point - centre) - half, Vec3(0.0f));
    return glm::length(outside);
}

}  // namespace

// Levels outside 0 to 5 are clamped. At level 1 one face a frame makes a cube take six frames,
// while level 5 has room for two whole cubes in one frame.
ProbeBudget probeBudget(int qualityLevel) {
    switch (std::clamp(qualityLevel, 0, 5)) {
        case 0:
            return {0, 0, 16};
        case 1:
            return {1, 1, 32};
        case 2:
            return {1, 2, 32};
        case 3:
            return {2, 2, 64};
        case 4:
            return {2, 6, 128};
        default:
            return {4, 12, 256};
    }
}

void ProbeScheduler::plan(const std::vector<ReflectionProbe*>& probes, Vec3 eye,
                          const ProbeBudget& budget, std::vector<ProbeFace>& faces) {
    faces.clear();
    order_.clear();
    for (auto& [probe, state] : states_) state.seen = false;
    for (ReflectionProbe* p : probes) order_.push_back({distanceToBox(*p, eye), p});
    // Stable, so probes equal in importance and distance keep their order in the list.
    std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
        if (a.second->importance != b.second->importance)
            return a.second->importance > b.second->importance;
        return a.first < b.first;
    });
    int left = budget.facesPerFrame;
    for (size_t i = 0; i < order_.size(); ++i) {
        ReflectionProbe& p = *order_[i].second;
        State& s = states_[&p];
        if (s.probe.get() != &p) s = State{Ref<ReflectionProbe>(p)};
        s.seen = true;
        if (static_cast<int>(i) >= budget.probes) {
            // Out of the budget: nothing drawn, nothing left waiting.
            if (p.pendingRequest() > 0) p.finishRender(p.pendingRequest());
            // Starting over also drops `ready`: a probe that comes back into the budget is not
            // sampled until all six faces are drawn again, even in OnAwake mode.
            s = State{Ref<ReflectionProbe>(p)};
            s.seen = true;
            continue;
        }
        // The inner max keeps the upper bound at 8 or more, as std::clamp needs. A probe asking
        // for 512 under a budget of 64 gets 64.
        int resolution = std::clamp(p.resolution, 8, std::max(budget.resolution, 8));
        if (s.resolution != 0 && resolution != s.resolution) {
            // A new size starts a new cube.
            s.ready = false;
            s.facesLeft = kAllFaces;
            // The restarted refresh answers both the request it was already serving and a later
            // one, so the larger number is kept.
            s.request = std::max(s.request, p.pendingRequest());
        }
        s.resolution = resolution;
        // A refresh starts only when the last one has finished, so an EveryFrame probe with
        // IndividualFaces needs at least six plans for each cube.
        if (s.facesLeft == 0) {
            bool start = false;
            switch (p.refreshMode) {
                case ReflectionProbe::RefreshMode::OnAwake:
                    start = !s.started;
                    break;
                case ReflectionProbe::RefreshMode::EveryFrame:
                    start = true;
                    break;
                case ReflectionProbe::RefreshMode::ViaScripting:
                    start = p.pendingRequest() > 0;
                    break;
            }
            if (start) {
                // The refresh answers the requests made before it began.
                s.facesLeft = kAllFaces;
                s.request = p.pendingRequest();
            }
        }
        if (s.facesLeft != 0) s.started = true;
        int allowed = p.timeSlicing == ReflectionProbe::TimeSlicing::IndividualFaces ? 1 : 6;
        // Takes waiting faces from the lowest bit up. With 2 faces left in the budget, 0x3f yields
        // faces 0 and 1; once drawn has cleared them, 0x3c yields 2 and 3. Probes ranked earlier
        // use up the budget first.
        for (int face = 0; face < 6 && left > 0 && allowed > 0; ++face) {
            if (!(s.facesLeft & (1u << face))) continue;
            faces.push_back({&p, face, resolution});
            --left;
            --allowed;
        }
    }
    // Probes no longer in the list lose their state, and with it their ready cube. This waits
    // until the loop is done with its references into the map.
    std::erase_if(states_, [](const auto& entry) { return !entry.second.seen; });
}

void ProbeScheduler::drawn(const std::vector<ProbeFace>& faces) {
    for (const ProbeFace& f : faces) {
        auto it = states_.find(f.probe);
        if (it == states_.end()) continue;
        State& s = it->second;
        s.facesLeft = static_cast<uint8_t>(s.facesLeft & ~(1u << f.face));
        if (s.facesLeft != 0) continue;
        // Stays set during later refreshes, so the cube can still be sampled while its faces are
        // being redrawn.
        s.ready = true;
        if (s.request > 0) f.probe->finishRender(s.request);
        s.request = 0;
    }
}

bool ProbeScheduler::ready(const ReflectionProbe* probe) const {
    auto it = states_.find(probe);
    return it != states_.end() && it->second.ready && it->second.probe.get() == probe;
}

ReflectionProbe* ProbeScheduler::probeAt(const std::vector<ReflectionProbe*>& probes,
                                         Vec3 point) const {
    ReflectionProbe* best = nullptr;
    float bestVolume = 0;
    for (ReflectionProbe* p : probes) {
        // A probe with an unfinished cube is passed over, so a less important one that is ready
        // can win.
        if (!ready(p) || distanceToBox(*p, point) > 0) continue;
        Vec3 s = glm::abs(p->size);
        float volume = s.x * s.y * s.z;
        if (!best || p->importance > best->importance ||
            (p->importance == best->importance && volume < bestVolume)) {
            best = p;
            bestVolume = volume;
        }
    }
    return best;
}

}  // namespace frost::gl
