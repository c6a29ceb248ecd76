// The cameras of a scene that are enabled on active objects, kept by the
// cameras themselves as they are enabled and disabled, so finding the main
// camera does not search the whole scene.
#pragma once

#include "engine/core/SceneSystem.h"

#include <limits>
#include <vector>

namespace frost {

class Camera;
class Scene;

class CameraList final : public SceneSystem {
  public:
    explicit CameraList(Scene& scene) : scene_(scene) {}
    // Last: it steps nothing, and lookups of the systems that do never pass it.
    int order() const override { return std::numeric_limits<int>::max(); }

    void add(Camera& camera);
    void remove(Camera& camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // The first camera in hierarchy order tagged "MainCamera", else the first
    // camera in hierarchy order; null without one.
    Camera* main() const;

  private:
    Scene& scene_;
    std::vector<Camera*> cameras_;  // in the order they were enabled
};

}  // namespace frost
