/*
 * Keeps a process-wide list of enabled force fields and answers what push each one gives at a
 * point. onEnable() adds a field, while onDisable() and the destructor take it out, so live()
 * holds no dangling pointers.
 */
#include "engine/particles/ParticleForceField.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace frost {

static std::vector<ParticleForceField*>& fields() {
    static std::vector<ParticleForceField*> all;
    return all;
}

static void forget(ParticleForceField* field) {
    auto& all = fields();
    all.erase(std::remove(all.begin(), all.end(), field), all.end());
}

// A clone starts unlisted; it joins when its own onEnable runs.
ParticleForceField::ParticleForceField(const ParticleForceField& other)
    : Component(other), direction(other.direction), range(other.range) {}

ParticleForceField::~ParticleForceField() {
    forget(this);
}

const std::vector<ParticleForceField*>& ParticleForceField::live() {
    return fields();
}

Vec3 ParticleForceField::accelerationAt(Vec3 worldPoint) const {
    // The push has no falloff: it is full up to and including the range, then zero.
    if (range > 0 && distance(worldPoint, object().position()) > range) return Vec3(0.0f);
    return direction;
}

void ParticleForceField::reflect(Fields& f) {
    f("direction", direction)("range", range);
}

void ParticleForceField::onEnable() {
    // Removing first keeps a field from being listed, and so applied, twice.
    forget(this);
    fields().push_back(this);
}

void ParticleForceField::onDisable() {
    forget(this);
}

}  // namespace frost
