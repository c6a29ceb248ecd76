/*
 * Picks a scene's main camera from the enabled ones. Enabling order says nothing about the
 * hierarchy, so main() compares positions in the object tree on each call and thus follows
 * reparenting and retagging. The list holds plain pointers, so a camera must be removed before it
 * is destroyed.
 */
#include "engine/render/CameraList.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace frost {

namespace {

size_t indexIn(const std::vector<Object*>& siblings, const Object* o) {
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin());
}

// True when a comes before b in a walk of the hierarchy (parents before their
// children, siblings in order).
bool precedes(const Scene& scene, const Object& a, const Object& b) {
    std::vector<const Object*> pathA, pathB;  // root first
    for (const Object* o = &a; o; o = o->parent()) pathA.push_back(o);
    for (const Object* o = &b; o; o = o->parent()) pathB.push_back(o);
    std::reverse(pathA.begin(), pathA.end());
    std::reverse(pathB.begin(), pathB.end());
    size_t i = 0;
    while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i]) ++i;
    // One path contains the other, so the ancestor comes first. The same object on both sides
    // gives false.
    if (i == pathA.size() || i == pathB.size()) return pathA.size() < pathB.size();
    // The paths part at i, so the order of those two siblings decides. For root/A/C and root/B, i
    // is 1 and A is compared with B among root's children.
    const std::vector<Object*>& siblings = i == 0 ? scene.roots() : pathA[i - 1]->children();
    return indexIn(siblings, pathA[i]) < indexIn(siblings, pathB[i]);
}

}  // namespace

void CameraList::add(Camera& camera) {
    // Adding a camera twice keeps one entry, so a single remove() is enough.
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void CameraList::remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* CameraList::main() const {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        const Object& o = c->object();
        if (o.compareTag("MainCamera") && (!tagged || precedes(scene_, o, tagged->object())))
            tagged = c;
        if (!first || precedes(scene_, o, first->object())) first = c;
    }
    return tagged ? tagged : first;
}

}  // namespace frost
