/*
 * Owns the current scene and replaces it, either at once or in stages. loadScene builds and swaps
 * in a single call, while loadSceneAsync only queues a request that later calls to step() carry
 * through reading, building and activation. Both ways build the new scene asleep, call
 * onSceneBuilt, and finish in activate. A refused scene is logged and leaves the current one in
 * place.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"

namespace frost {

SceneManager::SceneManager(SceneLoader& loader) : loader_(loader) {}

// Destroys the scene while the manager's other members still exist.
SceneManager::~SceneManager() {
    current_.reset();
}

void SceneManager::setCurrent(std::unique_ptr<Scene> scene) {
    current_.reset();  // the old scene goes first: its objects never see the new ones
    current_ = std::move(scene);
}

// The new scene becomes current before its objects wake, and the callback comes last, when they
// are awake.
void SceneManager::activate(SceneLoader::Built& built) {
    current_.reset();
    current_ = std::move(built.scene);
    built.wake();
    if (onSceneActivated) onSceneActivated(*current_);
}

bool SceneManager::loadScene(const std::string& name, LoadError* error) {
    LoadError e;
    auto built = loader_.build(name, e);
    if (!built) {
        log::error("scene refused: " + e.message());
        if (error) *error = e;
        return false;
    }
    if (onSceneBuilt) onSceneBuilt(*built->scene);
    activate(*built);
    return true;
}

std::shared_ptr<SceneManager::AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = name;
    loads_.push_back(load);
    return load;
}

// Each pending load advances by at most one stage per call, so a successful one needs at least
// three calls.
void SceneManager::step() {
    for (auto& load : loads_) {
        AsyncLoad& l = *load;
        if (l.done_) continue;
        switch (l.stage_) {
            case 0: {  // read the file
                std::string reason;
                if (!loader_.sceneExists(l.name_) ||
                    !ContentReader::read(loader_.scenePath(l.name_), l.text_, reason)) {
                    // An empty reason means the existence check failed before any read.
                    l.error_ = {"scenes/" + l.name_ + ".json", "",
                                reason.empty() ? "no such scene" : reason};
                    l.failed_ = l.done_ = true;
                    break;
                }
                l.progress_ = 0.3f;
                l.stage_ = 1;
                break;
            }
            case 1: {  // build its objects, asleep
                l.built_ = loader_.buildFromText(l.text_, l.name_, "scenes/" + l.name_ + ".json",
                                                 l.error_);
                l.text_.clear();
                if (!l.built_) {
                    l.failed_ = l.done_ = true;
                    break;
                }
                if (onSceneBuilt) onSceneBuilt(*l.built_->scene);
                l.progress_ = 0.9f;
                l.stage_ = 2;
                break;
            }
            case 2:  // wait for permission, then swap
                // Until allowed, the load stays here at progress 0.9 with its scene built but
                // asleep.
                if (!l.allowSceneActivation) break;
                l.progress_ = 1.0f;
                l.done_ = true;
                activate(*l.built_);
                l.built_.reset();
                break;
        }
        if (l.failed_) log::error("scene refused: " + l.error_.message());
    }
    // Finished loads leave the queue, so a failure is logged once; callers holding the shared
    // pointer can still read the result.
    std::erase_if(loads_, [](auto& l) { return l->done_; });
}

}  // namespace frost
