/*
 * Turns the screen size into one scale factor and lays the canvas's RectTransform over the screen
 * in canvas units. fit takes the scale from scaleFor, which asks referenceFor for the resolution
 * to compare with; the safe-area insets are shared by all canvases. A canvas is registered with
 * its scene's UiSystem only while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace frost {
namespace {
Vec4 gSafeArea{0.0f};
}

void Canvas::setSafeArea(Vec4 insets) {
    gSafeArea = glm::max(insets, Vec4(0));
}
Vec4 Canvas::safeArea() {
    return gSafeArea;
}

Vec2 Canvas::referenceFor(Vec2 screen) const {
    Vec2 ref = referenceResolution;
    bool portraitScreen = screen.y > screen.x, portraitRef = ref.y > ref.x;
    // A square screen counts as landscape.
    if (swapForPortrait && portraitScreen != portraitRef) std::swap(ref.x, ref.y);
    return ref;
}

float Canvas::scaleFor(Vec2 screen) const {
    Vec2 ref = referenceFor(screen);
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.0f;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving alike: 3840 x 1080 against 1920 x 1080 gives
    // 1 and 0, so a match of 0.5 scales by 2^0.5, about 1.41.
    float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::fit(Vec2 screen) {
    scale_ = scaleFor(screen);
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) rt = &object().addComponent<RectTransform>();
    Vec2 size = screen / scale_;
    if (rt->rootSize() != size) rt->setRootSize(size);
    if (rt->anchorMin() != Vec2(0)) rt->setAnchorMin(Vec2(0));
    if (rt->anchorMax() != Vec2(1)) rt->setAnchorMax(Vec2(1));
    // Insets are pixels, offsets are canvas units: at scale 2 a top inset of 60 pixels pulls the
    // upper edge down by 30.
    Vec2 lo = Vec2(gSafeArea.x, gSafeArea.y) / scale_,
         hi = -Vec2(gSafeArea.z, gSafeArea.w) / scale_;
    if (rt->offsetMin() != lo) rt->setOffsetMin(lo);
    if (rt->offsetMax() != hi) rt->setOffsetMax(hi);
    return scale_;
}

void Canvas::onEnable() {
    UiSystem::of(scene()).addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

void Canvas::reflect(Fields& f) {
    f("referenceResolution", referenceResolution)("swapForPortrait", swapForPortrait);
    f("matchWidthOrHeight", matchWidthOrHeight)("sortOrder", sortOrder);
    // Written as a negation so that NaN is refused too.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
        f.refuse("referenceResolution", "expected a width and height above 0");
    if (!(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1))
        f.refuse("matchWidthOrHeight", "expected 0..1");
}

}  // namespace frost
