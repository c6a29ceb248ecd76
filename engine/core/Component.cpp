/*
 * Passes a component's requests, such as enabling itself or running routines, on to the scene
 * reached through its object, so routine calls need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace frost {

// A copy belongs to no object until the scene attaches it.
Component::Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Scene& Component::scene() const {
    return object_->scene();
}

void Component::setEnabled(bool enabled) {
    // With no object there is no scene to tell, so only the flag changes.
    if (!object_) {
        enabled_ = enabled;
        return;
    }
    object_->scene().setEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

bool Component::destroying() const {
    // Unattached, a component answers from its own flag alone.
    return destroyQueued_ || (object_ && object_->destroying());
}

RoutineId Component::startRoutine(Routine routine) {
    return scene().addRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    scene().stopRoutine(id);
}
void Component::stopAllRoutines() {
    scene().stopRoutines(*this);
}

}  // namespace frost
