/*
 * Implements the object's hierarchy queries, its transform and the attaching of components. The
 * local position, rotation and scale are what is stored, while world values are a cache filled
 * when read. Setters change local values and then mark the object and its descendants dirty; the
 * next world getter rebuilds the cache, refreshing dirty ancestors first. World setters convert
 * into the parent's space before storing. Activation and reparenting are passed on to the scene,
 * which is also told of each attached component.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace frost {

// The first value returned is 2, so it already differs from the 1 a new object starts with.
static uint64_t nextTransformVersion() {
    static uint64_t counter = 1;
    return ++counter;
}

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::warning("layer out of range 0..31 on " + name_ + ": " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void Object::setActive(bool active) {
    scene_->setActive(*this, active);
}

// Checks the ancestors as well, so a child of a queued parent reports true even when its own flag
// is unset.
bool Object::destroying() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->destroyQueued_) return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorldTransform) {
    scene_->setParent(*this, parent, keepWorldTransform);
}

// Takes one name per pass: "A/B" looks for a child A, then for B among A's children. The first
// child with a matching name wins, with no backtracking into a later sibling of the same name. An
// empty path returns this object, and a missing name ends the loop with null.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        at = next;
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// Transform.

void Object::markTransformChanged() {
    // The whole subtree shares one new version. Marking has to reach every descendant, because
    // refreshWorld() returns at once for a clean object without looking at its parents; a skipped
    // child would keep a stale world transform.
    uint64_t v = nextTransformVersion();
    worldDirty_ = true;
    transformVersion_ = v;
    if (children_.empty()) return;
    // Iterative so deep hierarchies cannot overflow the stack; the stack is
    // kept between calls, as a moving object's subtree is marked every step.
    thread_local std::vector<Object*> stack;
    stack.assign(children_.begin(), children_.end());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->worldDirty_ = true;
        o->transformVersion_ = v;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
}

void Object::refreshWorld() const {
    if (!worldDirty_) return;
    // translate · rotate · scale without the two full products: the rotation's
    // columns scaled, the position beside them (+0 keeps a zero's sign positive,
    // as the products left it).
    glm::mat3 r = glm::mat3_cast(localRotation_);
    Mat4 local(Vec4(r[0] * localScale_.x, 0.0f), Vec4(r[1] * localScale_.y, 0.0f),
               Vec4(r[2] * localScale_.z, 0.0f), Vec4(localPosition_ + 0.0f, 1.0f));
    // The parent's getters refresh it first, so the recursion climbs until it meets a clean
    // ancestor or the root. The scale is multiplied per axis, so it leaves out the skew that
    // world_ can hold when a rotated child sits under an unevenly scaled parent.
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        lossyScale_ = parent_->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldPosition_ = Vec3(world_[3]);
    worldDirty_ = false;
}

void Object::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformChanged();
}

// Normalized here so that refreshWorld() can build a pure rotation matrix from it.
void Object::setLocalRotation(Quat r) {
    localRotation_ = glm::normalize(r);
    markTransformChanged();
}

void Object::setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformChanged();
}

Vec3 Object::localEulerAngles() const {
    return frost::eulerAngles(localRotation_);
}
void Object::setLocalEulerAngles(Vec3 degrees) {
    setLocalRotation(euler(degrees));
}

Vec3 Object::position() const {
    refreshWorld();
    return worldPosition_;
}

Quat Object::rotation() const {
    refreshWorld();
    return worldRotation_;
}

Vec3 Object::eulerAngles() const {
    return frost::eulerAngles(rotation());
}

Vec3 Object::lossyScale() const {
    refreshWorld();
    return lossyScale_;
}

const Mat4& Object::localToWorld() const {
    refreshWorld();
    return world_;
}

Mat4 Object::worldToLocal() const {
    return glm::inverse(localToWorld());
}

// Goes through the parent's full inverse matrix, scale included: under an unrotated parent at x =
// 10 with scale 2, a world x of 14 is stored as (14 - 10) / 2 = 2.
void Object::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markTransformChanged();
}

// World rotation is parent times local, so the parent's inverse must be multiplied on the left.
void Object::setRotation(Quat r) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    markTransformChanged();
}

void Object::setEulerAngles(Vec3 degrees) {
    setRotation(euler(degrees));
}

// Stores both values before marking, so the subtree is walked once instead of twice.
void Object::setPositionAndRotation(Vec3 p, Quat r) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    markTransformChanged();
}

void Object::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // The limit is on the squared length, so a target closer than about 1e-6 gives no usable
    // direction and the rotation stays as it is.
    if (glm::dot(d, d) > 1e-12f) setRotation(lookRotation(d, worldUp));
}

Vec3 Object::transformPoint(Vec3 p) const {
    return Vec3(localToWorld() * Vec4(p, 1.0f));
}
Vec3 Object::inverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}
// With w = 0 the translation drops out but scale still applies, unlike transformDirection(), which
// only rotates.
Vec3 Object::transformVector(Vec3 v) const {
    return Vec3(localToWorld() * Vec4(v, 0.0f));
}

// Components.

Component* Object::addComponent(const ComponentType& type) {
    if (!type.create) return nullptr;
    return &attach(type.create(), const_cast<ComponentType&>(type));
}

Component& Object::attach(std::unique_ptr<Component> component, ComponentType& type) {
    Component& c = *component;
    // The owner and type are set and the component stored before the scene hears of it. The
    // reference stays valid because moving the unique_ptr does not move the component.
    c.object_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    scene_->componentAdded(c);
    return c;
}

}  // namespace frost
