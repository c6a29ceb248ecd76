// A scene object: identity (name, tag, layer), activity, a transform in a
// parent/child hierarchy, and components. Scenes own objects; create, clone
// and destroy them through their Scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Trackable.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace frost {

class Scene;

namespace detail {
// dynamic_cast<T*> for a component that skips it at once when its type is
// known not to be a T. Every component of one ComponentType is of one class,
// so the answer is learnt once per type (and thread); lookups by type walk
// many components that are not what they look for.
template <class T>
T* componentCast(Component* c) {
    thread_local std::vector<signed char> isA;  // by type id: 1 a T, -1 not, 0 not known yet
    int id = c->type().id;
    if (id < 0) return dynamic_cast<T*>(c);
    size_t i = static_cast<size_t>(id);
    if (i < isA.size() && isA[i] != 0) {
        if (isA[i] < 0) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    T* t = dynamic_cast<T*>(c);
    if (i >= isA.size()) isA.resize(i + 1, 0);
    isA[i] = t ? 1 : -1;
    return t;
}
}  // namespace detail

class Object final : public Trackable {
  public:
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destroy() was called on it or a parent; it goes at the end of the frame.
    bool destroying() const;

    // Hierarchy.
    Object* parent() const { return parent_; }
    void setParent(Object* parent, bool keepWorldTransform = true);
    const std::vector<Object*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // Descendant by "A/B/C" names, or null.
    Object* find(std::string_view path) const;
    std::string path() const;                      // "Root/A/B"
    bool isChildOf(const Object& ancestor) const;  // true for itself too
    Object& root();

    // Transform: local values relative to the parent, world values derived.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat r);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void lookAt(Vec3 target, Vec3 worldUp = kUp);
    void translate(Vec3 delta) { setPosition(position() + delta); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
    Vec3 transformVector(Vec3 v) const;

    // Changes whenever this object's world transform may have changed, so
    // systems (physics, rendering) can notice teleports cheaply.
    uint64_t transformVersion() const { return transformVersion_; }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(
            attach(std::make_unique<T>(std::forward<Args>(args)...), componentType<T>()));
    }
    // By registered type (scene files); null when the type has no default constructor.
    Component* addComponent(const ComponentType& type);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::componentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    Object(Scene& scene, std::string name);

    Component& attach(std::unique_ptr<Component> component, ComponentType& type);
    void markTransformChanged();
    void refreshWorld() const;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (Object* c : children_) c->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;

    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    uint64_t transformVersion_ = 1;

    mutable bool worldDirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 lossyScale_{1.0f};
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
const RefTarget& refTargetOf() {
    static const RefTarget target = {std::is_same_v<T, Object>,
                                     [](Object& o) -> Trackable* {
                                         if constexpr (std::is_same_v<T, Object>) {
                                             return &o;
                                         } else {
                                             return o.getComponent<T>();
                                         }
                                     },
                                     typeid(T).name()};
    return target;
}

}  // namespace frost
