// A coloured rectangle or an atlas sprite: simple (optionally keeping the
// sprite's aspect), sliced (nine-patch by the sprite's borders) or filled
// (horizontal, vertical or radial from the top, clockwise) for meters and
// countdowns. An empty sprite name draws plain colour.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace frost {

struct Sprite;

class Image : public Graphic {
  public:
    enum class Type : int { Simple, Sliced, Filled };
    enum class FillMethod : int { Horizontal, Vertical, Radial360 };

    std::string sprite;  // a UiSprites name
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1
    bool fillFromEnd =
        false;  // horizontal from the right, vertical from the top, radial anticlockwise
    bool preserveAspect = false;
    float borderScale = 1.0f;  // sliced borders in canvas units per texel

    const Sprite& resolvedSprite() const;

    void populate(UiPainter& painter, const RectTransform::Rect& rect) override;
    Vec2 preferredSize(float width, float pixelsPerUnit) override;
    uint64_t stateHash() const override;
    void reflect(Fields& f) override;

  private:
    void sliced(UiPainter& painter, const RectTransform::Rect& rect, const Sprite& s);
    void filled(UiPainter& painter, const RectTransform::Rect& rect, const Sprite& s);
    void radial(UiPainter& painter, const RectTransform::Rect& rect, const Sprite& s);
};

}  // namespace frost
