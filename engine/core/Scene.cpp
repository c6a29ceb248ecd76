/*
 * Carries components from creation to destruction. New or cloned objects are woken through
 * activateTree(), which enables their components, enters them in the phase lists their type's
 * hooks ask for and queues their first start(). The run functions then call components before
 * systems. Destruction requests collect in queues that endFrame() drains, so objects are not freed
 * in the middle of a phase. Callbacks can re-enter most of this code, which is why state flags are
 * set before a callback runs and tested again after it.
 */
#include "engine/core/Scene.h"

#include "engine/core/FieldCopy.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace frost {

Scene::Scene(std::string name, Mode mode)
    : name_(std::move(name)),
      mode_(mode),
      fixedList_(std::make_unique<PhaseList>()),
      updateList_(std::make_unique<PhaseList>()),
      lateList_(std::make_unique<PhaseList>()) {}

Scene::~Scene() {
    // Set before the first callback, so onDisable() and onDestroy() can already see it.
    tearingDown_ = true;
    // Roots in reverse creation order, as a stack unwinds; callbacks may still
    // queue more destruction, so drain until nothing is left.
    while (!roots_.empty()) destroyNow(*roots_.back());
    // Systems go after the objects, so component callbacks above can still find them.
    routines_.clear();
    systems_.clear();
}

Object& Scene::createObject(std::string name, Object* parent) {
    objects_.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name))));
    Object& o = *objects_.back();
    // A parent from another scene is ignored and the object becomes a root here.
    if (parent && &parent->scene() == this) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
    }
    return o;
}

// Lifecycle.

void Scene::componentAdded(Component& c) {
    c.sequence_ = nextSequence_++;
    if (live() && c.object_->activeInHierarchy_) {
        wake(c);
        // Tested again because awake() may have disabled the component or switched its object off.
        if (c.enabled_ && c.object_->activeInHierarchy_) enableComponent(c);
    }
}

void Scene::wake(Component& c) {
    // awake() runs once in a component's life, however often it is enabled or its object
    // activated.
    if (c.awoken_) return;
    c.awoken_ = true;
    c.awake();
}

void Scene::enableComponent(Component& c) {
    if (c.live_) return;
    // Set before onEnable(), so a nested call for the same component returns at once.
    c.live_ = true;
    unsigned hooks = c.type_->hooks;
    if (hooks & ComponentType::kFixedUpdate) fixedList_->add(&c);
    if (hooks & ComponentType::kUpdate) updateList_->add(&c);
    if (hooks & ComponentType::kLateUpdate) lateList_->add(&c);
    // start() is left to runStarts(). A component that has started before is not queued again when
    // it is re-enabled.
    if (!c.started_) pendingStarts_.push_back(&c);
    // Comes last, so a callback that disables the component again finds it fully registered and
    // can undo that.
    c.onEnable();
}

void Scene::disableComponent(Component& c) {
    if (!c.live_) return;
    // Cleared first, so the phase loops skip the component from here on and a nested disable does
    // nothing.
    c.live_ = false;
    unsigned hooks = c.type_->hooks;
    if (hooks & ComponentType::kFixedUpdate) fixedList_->remove(&c);
    if (hooks & ComponentType::kUpdate) updateList_->remove(&c);
    if (hooks & ComponentType::kLateUpdate) lateList_->remove(&c);
    c.onDisable();
}

void Scene::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Under an inactive object only the flag changes; activateTree() reads it when the object
    // comes on.
    if (!live() || !c.object_->activeInHierarchy_) return;
    if (enabled) {
        // A component that was disabled when its object became active is already awake, and this
        // does nothing. One whose object woke without it gets awake() here.
        wake(c);
        enableComponent(c);
    } else {
        disableComponent(c);
    }
}

void Scene::activateTree(Object& root) {
    // Pre-order, skipping branches that are inactive themselves.
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // Read when the object is popped, not when it was pushed, since a callback may have
        // switched the parent off in between.
        bool parentActive = !o->parent_ || o->parent_->activeInHierarchy_;
        if (!o->activeSelf_ || !parentActive) continue;
        o->activeInHierarchy_ = true;
        // Walked by index because a callback may add components and move the vector's storage. One
        // added this way was already handled by componentAdded(), and the guards in wake() and
        // enableComponent() make the second visit harmless.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;  // a callback switched it off again
            Component& c = *o->components_[i];
            if (c.destroyQueued_) continue;
            wake(c);
            if (c.enabled_ && o->activeInHierarchy_) enableComponent(c);
        }
        // Pushed in reverse so the first child is popped first: with children A and B, the whole
        // of A wakes before B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

void Scene::deactivateTree(Object& root) {
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // Nothing below an inactive object is active, so the branch can be skipped.
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Deactivation ends the routines of the object's components; activating it again does
            // not bring them back.
            stopRoutines(c);
            disableComponent(c);
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

void Scene::setActive(Object& o, bool active) {
    if (o.activeSelf_ == active) return;
    o.activeSelf_ = active;
    bool parentActive = !o.parent_ || o.parent_->activeInHierarchy_;
    // With an inactive parent, the new activeSelf_ takes effect when the parent is activated.
    if (!parentActive) return;
    if (!live()) {
        o.activeInHierarchy_ = active;
        return;
    }
    if (active) {
        activateTree(o);
    } else {
        deactivateTree(o);
    }
}

void Scene::unlinkChild(Object& o) {
    // The object must be in this list, as createObject() and setParent() ensure; erase() on a
    // missing entry would be undefined.
    auto& siblings = o.parent_ ? o.parent_->children_ : roots_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &o));
    o.parent_ = nullptr;
}

void Scene::setParent(Object& o, Object* parent, bool keepWorld) {
    if (parent == o.parent_) return;
    // Placing an object below its own descendant would form a loop cut off from the roots.
    if (parent && (parent->isChildOf(o) || &parent->scene() != this)) {
        log::warning("refused to parent " + o.name_ + " under " + parent->name_);
        return;
    }
    // Read before unlinking, because the world pose is computed through the old parent.
    Vec3 worldPos = o.position();
    Quat worldRot = o.rotation();
    Vec3 worldScale = o.lossyScale();
    unlinkChild(o);
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&o);
    // Without keepWorld the local values stay, so the object takes up the same offset from its new
    // parent.
    if (keepWorld) {
        o.localPosition_ = parent ? parent->inverseTransformPoint(worldPos) : worldPos;
        o.localRotation_ =
            glm::normalize(parent ? glm::inverse(parent->rotation()) * worldRot : worldRot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3(1.0f);
        // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. An axis where
        // the parent scale is 0 gets 0 instead of a division by zero.
        o.localScale_ = Vec3(ps.x ? worldScale.x / ps.x : 0, ps.y ? worldScale.y / ps.y : 0,
                             ps.z ? worldScale.z / ps.z : 0);
    }
    o.markTransformChanged();

    // The new parent may differ in activity from the old one, so the branch may have to wake or go
    // to sleep.
    bool shouldBeActive = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (shouldBeActive == o.activeInHierarchy_) return;
    if (!live()) {
        o.activeInHierarchy_ = shouldBeActive;
    } else if (shouldBeActive) {
        activateTree(o);
    } else {
        deactivateTree(o);
    }
}

// Cloning.

Object& Scene::cloneTree(const Object& src, Object* parent,
                         std::vector<std::pair<const Trackable*, Trackable*>>& map) {
    Object& o = createObject(src.name_, nullptr);
    if (parent) {
        // createObject() has just appended the clone to roots_, so the last entry is the one to
        // take off.
        roots_.pop_back();
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    // Each original is paired with its copy; instantiate() uses the pairs to redirect references.
    map.emplace_back(&src, &o);
    o.tag_ = src.tag_;
    o.layer_ = src.layer_;
    o.activeSelf_ = src.activeSelf_;
    o.activeInHierarchy_ = false;  // woken by the caller once the whole tree exists
    o.localPosition_ = src.localPosition_;
    o.localRotation_ = src.localRotation_;
    o.localScale_ = src.localScale_;
    for (auto& c : src.components_) {
        std::unique_ptr<Component> copy;
        // A type's own copy function is preferred. Without one, a default-built component receives
        // the reflected fields, and with neither the component is left out of the clone.
        if (c->type_->copy) {
            copy = c->type_->copy(*c);
        } else if (c->type_->create) {
            copy = c->type_->create();
            copyFields(*c, *copy);
        } else {
            log::error("cannot clone component of " + src.name_ +
                       ": no copy or default constructor");
            continue;
        }
        copy->object_ = &o;
        copy->type_ = c->type_;
        copy->enabled_ = c->enabled_;
        // The copy gets a fresh number of its own instead of sharing the original's place in the
        // sequence.
        copy->sequence_ = nextSequence_++;
        map.emplace_back(c.get(), copy.get());
        o.components_.push_back(std::move(copy));
    }
    for (Object* child : src.children_) cloneTree(*child, &o, map);
    return o;
}

namespace {

// Points references that name something inside the original at its clone.
class Remap final : public Fields {
  public:
    explicit Remap(const std::vector<std::pair<const Trackable*, Trackable*>>& map) : map_(map) {}
    void visit(const char*, RefBase& ref, const RefTarget&) override {
        // Empty references, and those to things outside the cloned tree, match no pair and stay as
        // they are.
        if (Trackable* t = ref.raw())
            for (auto& [from, to] : map_)
                if (from == t) {
                    ref.reset(to);
                    return;
                }
    }
    void visit(const char*, ListAccess& list) override {
        // Lists and structs are walked into, so references nested inside them are redirected too.
        for (size_t i = 0; i < list.size(); ++i) list.visitElement(*this, i);
    }
    void visit(const char*, StructAccess& s) override { s.visitMembers(*this); }

  private:
    const std::vector<std::pair<const Trackable*, Trackable*>>& map_;
};

}  // namespace

Object& Scene::instantiate(const Object& original, Object* parent) {
    return instantiate(original, parent, nullptr);
}

Object& Scene::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    std::pair<Vec3, Quat> pose{position, rotation};
    return instantiate(original, parent, &pose);
}

Object& Scene::instantiate(const Object& original, Object* parent,
                           const std::pair<Vec3, Quat>* pose) {
    std::vector<std::pair<const Trackable*, Trackable*>> map;
    Object& clone = cloneTree(original, parent && &parent->scene() == this ? parent : nullptr, map);
    // Placed before waking, so awake() sees the final transform.
    if (pose) clone.setPositionAndRotation(pose->first, pose->second);
    clone.markTransformChanged();
    // Runs once the whole tree exists, since a component may refer to an object cloned after it,
    // and before waking, so awake() already sees references into the clone.
    Remap remap(map);
    for (auto& [from, to] : map)
        if (auto* c = dynamic_cast<Component*>(to)) c->reflect(remap);
    bool active = clone.activeSelf_ && (!clone.parent_ || clone.parent_->activeInHierarchy_);
    if (active && live()) {
        activateTree(clone);
    } else if (active) {
        // Dormant: mark activity without waking anything.
        std::vector<Object*> stack{&clone};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            // A parent is popped before its children are pushed, so its value is settled when
            // theirs is worked out.
            o->activeInHierarchy_ =
                o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
            stack.insert(stack.end(), o->children_.begin(), o->children_.end());
        }
    }
    return clone;
}

// Destruction.

void Scene::destroy(Object& o, float delaySeconds) {
    // Passed on to the owning scene, whose queues and object list are the ones that hold it.
    if (&o.scene() != this) return o.scene().destroy(o, delaySeconds);
    if (delaySeconds > 0.0f) {
        // Held by a reference that empties on destruction, because the target may be gone before
        // its time comes.
        timedDestroys_.push_back({RefBase(&o), true, Time::time() + delaySeconds});
        return;
    }
    // A second request is dropped, so the queue holds an object once.
    if (o.destroyQueued_) return;
    o.destroyQueued_ = true;
    destroyObjects_.push_back(&o);
}

void Scene::destroy(Component& c, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        timedDestroys_.push_back({RefBase(&c), false, Time::time() + delaySeconds});
        return;
    }
    if (c.destroyQueued_) return;
    c.destroyQueued_ = true;
    destroyComponents_.push_back(&c);
}

void Scene::destroyImmediate(Object& o) {
    if (&o.scene() != this) return o.scene().destroyImmediate(o);
    destroyNow(o);
}

void Scene::destroyNow(Component& c) {
    Object& o = *c.object_;
    // Order matters: routines stop, then onDisable() runs, then onDestroy(), and the component is
    // freed last. A component that never woke gets no onDestroy().
    stopRoutines(c);
    disableComponent(c);
    if (c.awoken_) c.onDestroy();
    // The list holds plain pointers, so the entry has to go before the memory does.
    std::erase(pendingStarts_, &c);
    // Looked up after the callbacks, which may have changed the component list.
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void Scene::destroyNow(Object& root) {
    // Disable the whole tree first, then destroy children before parents.
    if (root.activeInHierarchy_ && live()) deactivateTree(root);
    std::vector<Object*> order;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // Marks the object as already going, so destroy() calls from the callbacks below are
        // ignored.
        o->destroyQueued_ = true;
        order.push_back(o);
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    // The order lists parents before children, so walking it backwards tears down A > B > C as C,
    // B, A.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Object* o = *it;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroyQueued_ = true;
            stopRoutines(c);
            disableComponent(c);  // in case a callback enabled it again
            if (c.awoken_) c.onDestroy();
        }
        for (auto& c : o->components_) std::erase(pendingStarts_, c.get());
    }
    // Queued components in this tree are freed with it, so their entries would be left dangling.
    std::erase_if(destroyComponents_, [&](Component* c) { return c->object_->isChildOf(root); });
    // Only the root is unlinked; the links below it vanish with the objects.
    unlinkChild(root);
    for (Object* o : order) {
        std::erase(destroyObjects_, o);
        auto it =
            std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
        if (it != objects_.end()) {
            // Swapping with the last entry avoids shifting the vector. The order of objects_
            // carries no meaning, as hierarchy order lives in roots_ and children_.
            std::swap(*it, objects_.back());
            objects_.pop_back();
        }
    }
}

void Scene::endFrame() {
    double now = Time::time();
    for (size_t i = 0; i < timedDestroys_.size();) {
        TimedDestroy& t = timedDestroys_[i];
        // The target was destroyed some other way before its time.
        if (!t.target) {
            timedDestroys_.erase(timedDestroys_.begin() + i);
        } else if (now >= t.at) {
            // Copied out first, since the erase invalidates t. The index stays put because the
            // next entry moves into this slot.
            Trackable* target = t.target.raw();
            bool isObject = t.isObject;
            timedDestroys_.erase(timedDestroys_.begin() + i);
            if (isObject) {
                // Due targets join the ordinary queue and are destroyed in the rounds below, in
                // this same call.
                destroy(*static_cast<Object*>(target));
            } else {
                destroy(*static_cast<Component*>(target));
            }
        } else {
            ++i;
        }
    }
    // Callbacks may queue more; a bound keeps a destroy-spawn loop from hanging.
    for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty());
         ++round) {
        // Moved into a local, so requests made by callbacks go to the emptied member and wait for
        // the next round. What is left after 16 rounds stays queued for the next endFrame().
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        // Components of a queued object are skipped, as destroying the object takes them along.
        for (Component* c : components)
            if (!c->object_->destroyQueued_) destroyNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        // A queued child of a queued parent goes with the parent: pick the
        // topmost ones before anything is freed.
        std::vector<Object*> tops;
        // With P and its grandchild C both queued, the walk up from C finds P, and only P is kept.
        // Destroying both would touch C after it was freed.
        for (Object* o : objects) {
            bool under = false;
            for (Object* p = o->parent_; p && !under; p = p->parent_)
                under = std::find(objects.begin(), objects.end(), p) != objects.end();
            if (!under) tops.push_back(o);
        }
        // Tops are disjoint subtrees, and callbacks only queue: none frees another.
        for (Object* o : tops) destroyNow(*o);
    }
}

// Phases.

void Scene::runStarts() {
    // Starts may enable more components; those start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // A component disabled and enabled again before its start is listed twice; started_ keeps
        // start() to one call.
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->start();
    }
    // Components disabled before they could start stay listed and start in a later pass once
    // enabled.
    std::erase_if(pendingStarts_, [](Component* c) { return c->started_; });
}

void Scene::runFixedUpdate(float dt) {
    fixedList_->run([](Component& c) {
        // One enabled after the last runStarts() waits for its start(), and one disabled earlier
        // in this pass is skipped.
        if (c.live_ && c.started_) c.fixedUpdate();
    });
    for (auto& [type, s] : systems_) s->fixedStep(dt);
}

void Scene::runUpdate(float dt) {
    updateList_->run([](Component& c) {
        if (c.live_ && c.started_) c.update();
    });
    for (auto& [type, s] : systems_) s->update(dt);
}

void Scene::runLateUpdate() {
    lateList_->run([](Component& c) {
        if (c.live_ && c.started_) c.lateUpdate();
    });
    for (auto& [type, s] : systems_) s->lateUpdate();
}

void Scene::sendApplicationPause(bool paused) {
    // Loops over a copy, as a callback may add or remove roots.
    for (Object* r : std::vector<Object*>(roots_))
        for (Component* c : r->getComponentsInChildren<Component>())
            if (c->live_) c->onApplicationPause(paused);
}

size_t Scene::updateCount() const {
    return updateList_->size();
}

void Scene::addSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
    // Keeps systems sorted by order(), with equal ones in the order they were added: 5 goes
    // between 0 and 10, and a second 10 after the first. The search relies on order() not changing
    // later.
    auto it =
        std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                         [](int order, auto& entry) { return order < entry.second->order(); });
    systems_.emplace(it, type, std::move(system));
}

// Queries.

Object* Scene::find(std::string_view path) const {
    // For "A/B/C" the head is "A" and "B/C" is left to the root's own find(). Without a slash the
    // whole path is the head.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name_ != head) continue;
        if (slash == std::string_view::npos) return r;
        // Root names may repeat, so a root that lacks the rest of the path does not end the
        // search.
        if (Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

static void collectTagged(Object* o, std::string_view tag, std::vector<Object*>& out,
                          bool firstOnly) {
    // Objects below an inactive one are inactive too, so the whole branch is left out.
    if (!o->activeInHierarchy()) return;
    if (o->compareTag(tag)) {
        out.push_back(o);
        if (firstOnly) return;
    }
    for (Object* c : o->children()) {
        collectTagged(c, tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

Object* Scene::findWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Object* r : roots_) {
        collectTagged(r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Object* r : roots_) collectTagged(r, tag, out, false);
    return out;
}

// Routines.

RoutineId Scene::addRoutine(Component& owner, Routine routine) {
    if (!live() || !owner.object_->activeInHierarchy_) {
        log::warning("routine not started: " + owner.object_->name_ + " is inactive");
        return 0;
    }
    // The first part runs before an id exists. The result 0 stands for both a refused and an
    // already finished routine, and real ids begin at 1.
    if (!routine.step()) return 0;  // finished before its first wait
    RoutineId id = nextRoutineId_++;
    routines_.push_back({&owner, owner.life(), id, std::move(routine)});
    return id;
}

void Scene::stopRoutine(RoutineId id) {
    // Only marked here, because runRoutines() may be in the middle of this vector; it erases
    // marked entries when its pass ends.
    for (auto& r : routines_)
        if (r.id == id) r.owner = nullptr;
}

void Scene::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.owner = nullptr;
}

void Scene::runRoutines() {
    // Routines started during this pass ran their first part already.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& r = routines_[i];
        // The life token is checked before the routine runs, since the owner pointer alone cannot
        // show that its target is gone.
        if (!r.owner || !r.ownerLife->alive) {
            r.owner = nullptr;
            continue;
        }
        // Stepped from a local, because the entry itself may move if the routine starts others.
        Routine routine = std::move(r.routine);
        bool running = routine.step();
        // step() may have started routines and grown the vector.
        RoutineEntry& again = routines_[i];
        // The owner is null here if the routine was stopped during its own step. It is then not
        // put back, and the local frees it.
        if (running && again.owner) {
            again.routine = std::move(routine);
        } else {
            again.owner = nullptr;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.owner; });
}

}  // namespace frost
