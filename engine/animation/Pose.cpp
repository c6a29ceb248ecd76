/*
 * Holds one offset per bone in two parallel lists, names and transforms. Clips write by name
 * through move and rotate, while blend combines whole poses by index.
 */
#include "engine/animation/Pose.h"

namespace frost {

void Pose::reset(std::vector<std::string> names) {
    names_ = std::move(names);
    bones_.assign(names_.size(), BonePose{});
}

void Pose::clear() {
    bones_.assign(names_.size(), BonePose{});
}

BonePose* Pose::bone(std::string_view name) {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return &bones_[i];
    return nullptr;
}

const BonePose* Pose::bone(std::string_view name) const {
    return const_cast<Pose*>(this)->bone(name);
}

// An unknown name is ignored, so one clip can serve animators that lack some of its bones.
void Pose::move(std::string_view name, Vec3 offset) {
    if (BonePose* b = bone(name)) b->position += offset;
}

void Pose::rotate(std::string_view name, Quat rotation) {
    if (BonePose* b = bone(name)) b->rotation = b->rotation * rotation;
}

void Pose::blend(const Pose& other, float weight) {
    if (weight <= 0.0f) return;
    const Quat none(1.0f, 0.0f, 0.0f, 0.0f);
    // Names are not compared, so both poses need the same bone order, as Animator::captureRest
    // gives them.
    for (size_t i = 0; i < bones_.size() && i < other.bones_.size(); ++i) {
        bones_[i].position += other.bones_[i].position * weight;
        // At weight 0.25 a 90 degree turn contributes 22.5 degrees.
        Quat r = weight >= 1.0f ? other.bones_[i].rotation
                                : slerp(none, other.bones_[i].rotation, weight);
        // Normalizing stops rounding errors from building up over repeated products.
        bones_[i].rotation = glm::normalize(bones_[i].rotation * r);
    }
}

}  // namespace frost
