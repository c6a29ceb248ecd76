// What trigger and collision callbacks receive (Component::onTriggerEnter /
// onTriggerExit / onCollisionEnter). Events are dispatched after each physics
// step to the enabled components of both objects. Pointers and the tag view
// are valid during the callback only; keep Ref<> to hold on to anything.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <string_view>

namespace frost {

class Collider;
class Rigidbody;

struct TriggerEvent {
    Collider* self = nullptr;   // the receiving object's collider
    Collider* other = nullptr;  // the collider that entered or left
    Object* object = nullptr;   // other's object
    std::string_view tag;       // other's object's tag
    int layer = 0;              // other's object's layer
    bool otherIsTrigger = false;

    bool compareTag(std::string_view t) const { return tag == t; }
    template <class T>
    T* getComponent() const {
        return object ? object->getComponent<T>() : nullptr;
    }
};

struct CollisionEvent {
    Collider* self = nullptr;
    Collider* other = nullptr;
    Object* object = nullptr;  // other's object
    std::string_view tag;
    int layer = 0;
    Rigidbody* otherRigidbody = nullptr;  // the body other carries, or null
    // The first contact: the deepest point of the step the two started touching,
    // on the surface where they meet.
    Vec3 point{0.0f};
    // Unit normal at the contact pointing towards the receiving body: a ball
    // falling on the ground receives (0, 1, 0), the ground (0, -1, 0).
    Vec3 normal{0.0f};
    // Receiver's velocity minus other's at the start of the contact.
    Vec3 relativeVelocity{0.0f};
    int contactCount = 0;

    bool compareTag(std::string_view t) const { return tag == t; }
    template <class T>
    T* getComponent() const {
        return object ? object->getComponent<T>() : nullptr;
    }
};

}  // namespace frost
