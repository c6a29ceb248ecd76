// Offsets from each bone's rest pose that clips write and the animator blends:
// a position added to the rest position and a rotation applied in the bone's
// rest frame. A fresh pose is the rest pose (no offsets).
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace frost {

struct BonePose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class Pose {
  public:
    // One entry per name, in the same order as the animator's bones.
    void reset(std::vector<std::string> names);
    void clear();  // back to the rest pose, keeping the bones

    // The named bone, or null when the animator has no such bone.
    BonePose* bone(std::string_view name);
    const BonePose* bone(std::string_view name) const;
    void move(std::string_view name, Vec3 offset);
    void rotate(std::string_view name, Quat rotation);  // after what is there

    size_t size() const { return bones_.size(); }
    const BonePose& at(size_t i) const { return bones_[i]; }
    // Adds `other` scaled by weight: positions times w, rotations slerped from none by w.
    void blend(const Pose& other, float weight);

  private:
    std::vector<std::string> names_;
    std::vector<BonePose> bones_;
};

}  // namespace frost
