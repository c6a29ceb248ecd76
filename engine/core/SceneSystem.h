// A per-scene service (physics world, navigation crowd) stepped by the frame
// loop around the components' own callbacks.
#pragma once

namespace frost {

class Scene;

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // Lower runs first when several systems step in the same phase.
    virtual int order() const { return 0; }
    // After the components' fixedUpdate, inside the fixed step.
    virtual void fixedStep(float /*dt*/) {}
    // After the components' update, before routines.
    virtual void update(float /*dt*/) {}
    // After lateUpdate, before deferred destruction.
    virtual void lateUpdate() {}
};

}  // namespace frost
