// Owns the current scene and replaces it: at once, or as a load stepped once
// per frame that reports progress, holds at 0.9 until activation is allowed,
// then swaps scenes. A refused file leaves the current scene as it is.
#pragma once

#include "engine/scene/SceneLoader.h"

#include <functional>
#include <memory>
#include <string>

namespace frost {

class SceneManager {
  public:
    class AsyncLoad {
      public:
        float progress() const { return progress_; }
        bool isDone() const { return done_; }
        bool failed() const { return failed_; }
        const LoadError& error() const { return error_; }
        const std::string& sceneName() const { return name_; }
        bool allowSceneActivation = true;

      private:
        friend class SceneManager;
        std::string name_;
        std::string text_;
        std::optional<SceneLoader::Built> built_;
        int stage_ = 0;
        float progress_ = 0;
        bool done_ = false, failed_ = false;
        LoadError error_;
    };

    explicit SceneManager(SceneLoader& loader);
    ~SceneManager();

    Scene* current() const { return current_.get(); }
    SceneLoader& loader() { return loader_; }

    bool loadScene(const std::string& name, LoadError* error = nullptr);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    // Advances pending loads by one step; hosts call it once per frame, between frames.
    void step();
    void setCurrent(std::unique_ptr<Scene> scene);

    // Called with a built scene before it wakes, while its objects are still
    // asleep and inactive: for work on the scene's data, not on live objects
    // (gathering colliders for navigation needs onSceneActivated).
    std::function<void(Scene&)> onSceneBuilt;
    // Called after a new scene became current and woke.
    std::function<void(Scene&)> onSceneActivated;

  private:
    void activate(SceneLoader::Built& built);

    SceneLoader& loader_;
    std::unique_ptr<Scene> current_;
    std::vector<std::shared_ptr<AsyncLoad>> loads_;
};

}  // namespace frost
