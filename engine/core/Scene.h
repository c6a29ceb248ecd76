// A scene owns its objects and runs their components through the phases of a
// frame. A dormant scene (template storage) holds objects whose components
// never wake: templates are cloned from it into live scenes.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace frost {

class PhaseList;

class Scene {
  public:
    enum class Mode { Live, Dormant };

    explicit Scene(std::string name = "Scene", Mode mode = Mode::Live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool live() const { return mode_ == Mode::Live; }
    // True while the scene itself is being destroyed: callbacks then see a
    // world that is going away and should not start anything new.
    bool tearingDown() const { return tearingDown_; }

    Object& createObject(std::string name = "Object", Object* parent = nullptr);
    // Clones `original` (from any scene) with its children and components;
    // references inside the cloned tree point into the clone.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, Vec3 position, Quat rotation,
                        Object* parent = nullptr);
    // Deferred to the end of the frame, or after `delaySeconds` of game clock.
    void destroy(Object& object, float delaySeconds = 0.0f);
    void destroy(Component& component, float delaySeconds = 0.0f);
    // At once, with onDisable/onDestroy; for loaders and tools, never from a callback.
    void destroyImmediate(Object& object);

    const std::vector<Object*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // "Root/Child/Grandchild", or null.
    Object* find(std::string_view path) const;
    // First active object with the tag in hierarchy order, or null.
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const {
        for (Object* r : roots_)
            if (T* t = r->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (Object* r : roots_)
            for (T* t : r->getComponentsInChildren<T>()) out.push_back(t);
        return out;
    }

    template <class S>
    S& system() {
        if (S* s = findSystem<S>()) return *s;
        auto owned = std::make_unique<S>(*this);
        S& s = *owned;
        addSystem(std::type_index(typeid(S)), std::move(owned));
        return s;
    }
    template <class S>
    S* findSystem() const {
        for (auto& [type, system] : systems_)
            if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
        return nullptr;
    }

    // Phases, in the order the frame loop runs them.
    void runStarts();
    void runFixedUpdate(float dt);
    void runUpdate(float dt);
    void runRoutines();
    void runLateUpdate();
    void endFrame();
    void sendApplicationPause(bool paused);

    // Count of components currently receiving each per-frame callback.
    size_t updateCount() const;

  private:
    friend class Object;
    friend class Component;

    void componentAdded(Component& c);
    void setActive(Object& object, bool active);
    void setParent(Object& object, Object* parent, bool keepWorld);
    void setEnabled(Component& c, bool enabled);
    void activateTree(Object& object);
    void deactivateTree(Object& object);
    void wake(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyNow(Object& object);
    void destroyNow(Component& component);
    void unlinkChild(Object& object);
    void addSystem(std::type_index type, std::unique_ptr<SceneSystem> system);
    Object& instantiate(const Object& original, Object* parent, const std::pair<Vec3, Quat>* pose);
    Object& cloneTree(const Object& original, Object* parent,
                      std::vector<std::pair<const Trackable*, Trackable*>>& map);
    RoutineId addRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);

    struct TimedDestroy {
        RefBase target;
        bool isObject;
        double at;
    };
    struct RoutineEntry {
        Component* owner;
        std::shared_ptr<LifeToken> ownerLife;
        RoutineId id;
        Routine routine;
    };

    std::string name_;
    Mode mode_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::unique_ptr<PhaseList> fixedList_, updateList_, lateList_;
    std::vector<Component*> pendingStarts_;
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    uint64_t nextSequence_ = 1;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    bool tearingDown_ = false;
};

}  // namespace frost
