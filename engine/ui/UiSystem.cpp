/*
 * Turns the registered canvases into one draw list and a table of element geometry. Each refresh
 * hashes the live canvases' trees and stops there if nothing changed; otherwise it fits and lays
 * out each canvas, then walks the trees again to paint. Painting records the elements in draw
 * order, parents before children, and hit tests walk that order backwards. The geometry queries
 * read the same records, so they answer for the last rebuild and not for changes made since.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>

namespace frost {

UiSystem& UiSystem::of(Scene& scene) {
    return scene.system<UiSystem>();
}

void UiSystem::setScreen(Vec2 size) {
    // buildFrame comes through here each time, so an unchanged size must not mark the UI dirty, or
    // the hash check would never save any work.
    if (size == screen_) return;
    screen_ = size;
    dirty_ = true;
}

// Adding a canvas twice keeps one entry. The list holds plain pointers, so a canvas must be
// removed before it is destroyed.
void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    dirty_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    dirty_ = true;
}

uint64_t UiSystem::hashTree(const Object& o) const {
    // Mixing in the object's address makes swapped or reordered children change the hash even if
    // their values are equal.
    uint64_t h = hashValue(1469598103934665603ull, &o);
    h = hashValue(h, o.transformVersion());
    if (const auto* rt = o.getComponent<RectTransform>()) {
        for (Vec2 v : {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta(),
                       rt->anchoredPosition()})
            h = hashValue(h, v);
    }
    if (const auto* g = o.getComponent<Graphic>())
        h = hashValue(h, g->enabled() ? g->stateHash() : 0);
    if (const auto* group = o.getComponent<CanvasGroup>()) {
        h = hashValue(h, group->alpha);
        h = hashValue(h, group->enabled());
    }
    for (const Object* child : o.children())
        if (child->activeSelf()) h = hashValue(h, hashTree(*child));
    return h;
}

// Works from the parent down: an object is fitted to its content first, then arranges its
// children, and then the children do the same.
void UiSystem::layoutTree(Object& o, float ppu) {
    if (auto* fitter = o.getComponent<ContentSizeFitter>(); fitter && fitter->enabled())
        fitter->fit(ppu);
    if (auto* group = o.getComponent<LayoutGroup>(); group && group->enabled()) group->arrange(ppu);
    for (Object* child : o.children())
        if (child->activeSelf()) layoutTree(*child, ppu);
}

void UiSystem::paintTree(Object& o, float scale, float alpha, const UiClip& clip) {
    auto* rt = o.getComponent<RectTransform>();
    // An object without a RectTransform ends the walk, so its children are neither painted nor
    // recorded.
    if (!rt) return;
    if (const auto* group = o.getComponent<CanvasGroup>(); group && group->enabled())
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;

    // Local units to screen pixels: the canvas is a root centred on the screen.
    const Mat4& m = o.localToWorld();
    UiXform x;
    // For example, a position of (100, 50) at scale 2 on a 1920 by 1080 screen lands at (200, 100)
    // + (960, 540) = (1160, 640).
    x.origin = Vec2(m[3]) * scale + 0.5f * screen_;
    x.axisX = Vec2(m[0]) * scale;
    x.axisY = Vec2(m[1]) * scale;
    RectTransform::Rect rect = rt->rect();

    auto* graphic = o.getComponent<Graphic>();
    if (graphic && !graphic->enabled()) graphic = nullptr;
    // Taken before the push, so the size is the index the new element is about to get. Elements
    // that draw nothing are recorded too, which lets the geometry queries find them.
    index_[&o] = elements_.size();
    elements_.push_back({&o, graphic, rect, x, clip, scale});
    if (graphic && alpha > 0.0f) {
        Color tint = graphic->tint;
        tint.a *= alpha;
        UiPainter painter(list_, x, scale, tint, clip);
        graphic->populate(painter, rect);
    }

    // The mask narrows the clip for the children alone; the object's own graphic was painted with
    // the clip it inherited.
    UiClip inner = clip;
    if (auto* mask = o.getComponent<RectMask>(); mask && mask->enabled()) {
        Vec2 a = x.apply(rect.min()), b = x.apply(rect.max());
        UiClip own;
        own.enabled = true;
        own.min = glm::min(a, b);
        own.max = glm::max(a, b);
        inner = clip.intersect(own);
    }
    for (Object* child : o.children())
        if (child->activeSelf()) paintTree(*child, scale, alpha, inner);
}

void UiSystem::refresh() {
    ++stats_.refreshes;
    UiAtlas& atlas = UiAtlas::shared();
    if (atlas.full()) {
        // Start afresh between frames: every face forgets its glyphs, the sprites are drawn again.
        log::info("UI atlas full: starting it afresh");
        // The order matters: the glyphs must be forgotten before the sprites are rebuilt, or the
        // icons would take up regions from before the clear.
        atlas.clear();
        FontLibrary::forgetGlyphs();
        UiSprites::rebuild();
    }
    std::vector<Canvas*> live;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled()) live.push_back(c);
    // A higher sortOrder is painted later and so lies on top. Being stable, the sort leaves
    // canvases of equal order as they were registered.
    std::stable_sort(live.begin(), live.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });

    uint64_t h = hashValue(1469598103934665603ull, screen_);
    // With the generation in the hash, a change in it leads to a rebuild even when no object has
    // changed.
    h = hashValue(h, atlas.generation());
    for (Canvas* c : live) h = hashValue(h, hashTree(c->object()));
    if (!dirty_ && h == lastHash_) return;

    for (Canvas* c : live) {
        float scale = c->fit(screen_);
        // Twice: a fitted child's size feeds its parent's group, and back.
        layoutTree(c->object(), scale);
        layoutTree(c->object(), scale);
    }
    list_.clear();
    elements_.clear();
    index_.clear();
    for (Canvas* c : live) paintTree(c->object(), c->scale(), 1.0f, UiClip{});
    if (!list_.indices.empty())
        list_.batches.push_back({0, static_cast<uint32_t>(list_.indices.size())});
    list_.width = static_cast<int>(screen_.x);
    list_.height = static_cast<int>(screen_.y);
    ++list_.version;

    // The layout just moved things: what it left is the new normal.
    h = hashValue(1469598103934665603ull, screen_);
    h = hashValue(h, atlas.generation());
    // Layout may alter the very sizes and positions that are hashed, so keeping the hash from
    // before it would cause a needless rebuild next time.
    for (Canvas* c : live) h = hashValue(h, hashTree(c->object()));
    lastHash_ = h;
    dirty_ = false;
    ++stats_.layouts;
    stats_.vertices = static_cast<int>(list_.vertices.size());
    stats_.triangles = static_cast<int>(list_.indices.size() / 3);
    stats_.batches = static_cast<int>(list_.batches.size());
}

const UiDrawList& UiSystem::buildFrame(int width, int height) {
    // Must come before the refresh, so that a resized window is laid out at its new size in the
    // same frame.
    setScreen(Vec2(static_cast<float>(width), static_cast<float>(height)));
    refresh();
    return list_;
}

// The pointer refers into elements_, so it holds until the next rebuild clears that list.
const UiSystem::Element* UiSystem::find(const Object& object) const {
    auto it = index_.find(&object);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

Object* UiSystem::raycast(Vec2 pixel) const {
    // From the last painted to the first; each failed test moves on to the element beneath. The
    // index is compared before it is decremented, so an empty list ends the loop at once.
    for (size_t i = elements_.size(); i-- > 0;) {
        const Element& e = elements_[i];
        if (!e.graphic || !e.graphic->raycastTarget || !e.clip.contains(pixel)) continue;
        Vec2 local;
        if (!e.xform.invert(pixel, local)) continue;
        if (local.x < e.rect.min().x || local.y < e.rect.min().y || local.x > e.rect.max().x ||
            local.y > e.rect.max().y)
            continue;
        if (!CanvasGroup::effectiveBlocksRaycasts(*e.object)) continue;
        return const_cast<Object*>(e.object);
    }
    return nullptr;
}

bool UiSystem::screenToLocal(const Object& object, Vec2 pixel, Vec2& local) const {
    const Element* e = find(object);
    return e && e->xform.invert(pixel, local);
}

bool UiSystem::screenCenter(const Object& object, Vec2& pixel) const {
    const Element* e = find(object);
    if (!e) return false;
    // The middle of the rectangle, whatever the object's pivot is.
    pixel = e->xform.apply(e->rect.position + 0.5f * e->rect.size);
    return true;
}

bool UiSystem::screenRect(const Object& object, Vec2& min, Vec2& max) const {
    const Element* e = find(object);
    if (!e) return false;
    Vec2 a = e->xform.apply(e->rect.min()), b = e->xform.apply(e->rect.max());
    // A mirrored axis swaps the transformed corners, so they are sorted again for each coordinate.
    min = glm::min(a, b);
    max = glm::max(a, b);
    return true;
}

// Falls back to 1 for an object the last rebuild didn't record.
float UiSystem::pixelsPerUnit(const Object& object) const {
    const Element* e = find(object);
    return e ? e->pixelsPerUnit : 1.0f;
}

}  // namespace frost
