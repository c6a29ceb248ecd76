// One Bullet world per scene: scene.system<PhysicsWorld>(). Stepped in the
// fixed step (one Bullet step of the fixed delta, no sub-steps, no
// interpolation):
//   1. sync: colliders whose object moved (Object::transformVersion) are moved;
//      static colliders moving in a second step become kinematic; shape,
//      layer and body setting changes are applied; 2. drag; 3. one Bullet
//      step; 4. bodies that moved more than their half size are guarded
//      against passing through surfaces (a ray along their centre's path);
//      5. dynamic bodies write their pose back to their objects; 6. overlap
//      pairs are diffed against the last step's and trigger enter/exit and
//      collision enter go to both objects' enabled components.
// Queries sync lazily first, so a ray cast right after moving an object sees
// the new position. See docs/physics.md.
//
// Which pairs interact: their layers collide in the matrix (all pairs by
// default); not two colliders of the same body or object; not static with
// static; and a solid (non-trigger) pair needs a dynamic body or two kinematic
// ones. Triggers see static colliders too (a foot trigger on the terrain).
#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace frost {

class Scene;
class Object;
class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // unit surface normal facing the ray's origin side
    float distance = 0.0f;
    Collider* collider = nullptr;
    Object* object = nullptr;
};

class PhysicsWorld final : public SceneSystem {
  public:
    // Runs after other systems' fixed steps (navigation moves agents first).
    static constexpr int kOrder = 100;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const { return scene_; }
    int order() const override { return kOrder; }
    void fixedStep(float dt) override { step(dt); }
    // One step of dt seconds with its events (what fixedStep does).
    void step(float dt);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    // Collision matrix: whether objects on layers a and b collide and trigger.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    uint32_t layerCollisionMask(int layer) const;

    // Nearest hit along the ray within maxDistance on layers in `layerMask`.
    // The direction need not be unit length (zero finds nothing).
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                      uint32_t layerMask = Layers::AllMask,
                                      bool ignoreTriggers = true);
    // Every collider the ray crosses (its nearest hit each), nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                       uint32_t layerMask = Layers::AllMask,
                                       bool ignoreTriggers = true);
    size_t raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      bool ignoreTriggers, std::vector<RaycastHit>& out);
    // Colliders that overlap the sphere (each once), in no particular order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                         uint32_t layerMask = Layers::AllMask,
                                         bool ignoreTriggers = true);
    size_t overlapSphere(Vec3 center, float radius, uint32_t layerMask, bool ignoreTriggers,
                         std::vector<Collider*>& out);

    // Applies transform and shape changes now (queries and steps do it themselves).
    void syncTransforms();

    struct Stats {
        int colliders = 0, staticBodies = 0, kinematicBodies = 0, dynamicBodies = 0,
            sleepingBodies = 0;
        int manifolds = 0, touchingPairs = 0;
        uint64_t steps = 0;
    };
    Stats stats() const;

    // For the colliders and bodies; not for game code.
    void add(Collider& collider);
    // sendExits false: silent (a collider freed while still registered).
    void remove(Collider& collider, bool sendExits = true);
    // geometry: the shape's dimensions changed (else only its placement).
    void colliderChanged(Collider& collider, bool geometry);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    // rebuild: mass, kinematic, gravity, rotation or swept-collision settings
    // changed (applied before the next step or query); else material only.
    void bodyChanged(Rigidbody& body, bool rebuild);

    struct Impl;

  private:
    Scene& scene_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> impl_;
};

}  // namespace frost
