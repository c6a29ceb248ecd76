// Private to engine/physics: the pairs that touched in the last step, diffed
// with this step's contact manifolds into trigger enter/exit and collision
// enter events, and their delivery to both objects' enabled components.
#pragma once

#include "engine/physics/PhysicsInternal.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace frost::detail {

class TriggerDiff {
  public:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint32_t idA = 0, idB = 0;
        bool trigger = false;
        bool notifiedA = false, notifiedB = false;  // enter delivered to that side
        uint64_t seen = 0;                          // last step it touched
    };

    enum class EventType : uint8_t { Enter, Exit, Collide };
    struct Event {
        EventType type;
        bool selfIsA;
        Collider* self;
        Collider* other;
        uint32_t selfId, otherId;
        uint64_t key;
        Vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
        int contacts = 0;
    };

    // Refills `events` from the dispatcher's manifolds after step `stamp`:
    // exits first, then enters and collisions in manifold order.
    void collect(btDispatcher& dispatcher, uint64_t stamp);
    // Drops the pairs of entry `id`, adding the exits its trigger pairs owe
    // (when sendExits) to `exits`.
    void forget(uint32_t id, bool sendExits, std::vector<Event>& exits);
    // Sends one event to its receiver's components, unless either side has
    // gone since the step found it.
    void deliver(const Event& ev);

    std::unordered_map<uint64_t, Pair> pairs;
    std::vector<Event> events;  // one step's, reused

  private:
    static void appendExits(const Pair& p, uint64_t key, std::vector<Event>& out);
    // Still in the world as it was when the step found the pair.
    static bool registered(const Collider* c, uint32_t id);
};

}  // namespace frost::detail
