// A scene's UI, kept up to date once per frame: canvases fitted to the screen,
// layout groups and fitters run, then every graphic turned into one draw list
// over the atlas. All of it only when something changed: a cheap walk hashes
// what the UI shows and skips the rest when the hash holds. The GL backend
// draws the list; the null backend builds it the same way, so hit tests and
// layout behave alike with and without a window.
#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPainter.h"

#include <unordered_map>
#include <vector>

namespace frost {

class Canvas;
class Graphic;
class Object;
class Scene;

struct UiStats {
    uint64_t refreshes = 0;  // frames that looked
    uint64_t layouts = 0;    // frames that ran layout and rebuilt the draw list
    int vertices = 0, triangles = 0, batches = 0;
};

class UiSystem : public SceneSystem {
  public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}
    static UiSystem& of(Scene& scene);

    // The screen the next refresh lays out for, in pixels.
    void setScreen(Vec2 size);
    Vec2 screen() const { return screen_; }
    // Lays out and rebuilds the draw list if anything changed.
    void refresh();
    // The backends' call: screen size, refresh, the list to draw.
    const UiDrawList& buildFrame(int width, int height);
    const UiDrawList& drawList() const { return list_; }
    // Forces the next refresh to rebuild (after changing layout group settings).
    void markDirty() { dirty_ = true; }
    const UiStats& stats() const { return stats_; }

    // The top raycast target under a screen pixel (front to back, clipped,
    // groups that block raycasts only), or null.
    Object* raycast(Vec2 pixel) const;
    // Element geometry from the last refresh; false for objects not drawn.
    bool screenToLocal(const Object& object, Vec2 pixel, Vec2& local) const;
    bool screenCenter(const Object& object, Vec2& pixel) const;
    bool screenRect(const Object& object, Vec2& min, Vec2& max) const;
    float pixelsPerUnit(const Object& object) const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

  private:
    struct Element {
        const Object* object;
        Graphic* graphic;  // null for elements that draw nothing
        RectTransform::Rect rect;
        UiXform xform;
        UiClip clip;
        float pixelsPerUnit;
    };

    uint64_t hashTree(const Object& object) const;
    void layoutTree(Object& object, float pixelsPerUnit);
    void paintTree(Object& object, float scale, float alpha, const UiClip& clip);
    const Element* find(const Object& object) const;

    Scene& scene_;
    std::vector<Canvas*> canvases_;
    Vec2 screen_{0.0f};
    UiDrawList list_;
    std::vector<Element> elements_;  // draw order
    std::unordered_map<const Object*, size_t> index_;
    uint64_t lastHash_ = 0;
    bool dirty_ = true;
    UiStats stats_;
};

}  // namespace frost
