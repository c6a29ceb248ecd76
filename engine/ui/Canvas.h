// The root of a screen-space UI drawn over the 3D frame. Layouts are made for
// a reference resolution (1920 × 1080; swapped to 1080 × 1920 on a portrait
// screen when swapForPortrait) and scaled to the screen by a blend of the width
// and height ratios (matchWidthOrHeight 0 = width, 1 = height, in log space).
// Higher sortOrder draws later, on top. The safe area (phone notches) comes
// from the platform layer through setSafeArea; it is zero on desktop.
// A canvas object is a scene root: its RectTransform spans the safe screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace frost {

class RectTransform;

class Canvas : public Component {
  public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    bool swapForPortrait = true;
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Insets in screen pixels: left, bottom, right, top.
    static void setSafeArea(Vec4 insets);
    static Vec4 safeArea();

    // Reference resolution in force for a screen of this size.
    Vec2 referenceFor(Vec2 screen) const;
    // Screen pixels per canvas unit.
    float scaleFor(Vec2 screen) const;
    // Lays its RectTransform over the screen; returns the scale.
    float fit(Vec2 screen);
    float scale() const { return scale_; }

    void onEnable() override;
    void onDisable() override;
    void reflect(Fields& f) override;

  private:
    float scale_ = 1.0f;
};

}  // namespace frost
