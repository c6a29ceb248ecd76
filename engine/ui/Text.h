// A UTF-8 label drawn with one of the FontLibrary's fonts: size in canvas
// units, nine alignments, wrapping, best fit between two sizes, line spacing,
// and a shadow or outline so it reads over snow.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace frost {

class Text : public Graphic {
  public:
    enum class Effect : int { None, Shadow, Outline };

    std::string text;
    std::string font = "ui";  // a FontLibrary name
    float fontSize = 36.0f;
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 12.0f, maxSize = 72.0f;  // best-fit bounds
    float lineSpacing = 1.0f;
    Effect effect = Effect::None;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{2.0f, -2.0f};

    void setText(std::string value) { text = std::move(value); }
    // The size it is drawn at after best fit, in canvas units (after a layout).
    float shownSize() const { return shownSize_; }
    // The glyphs as the last draw placed them, in pixels of the element's box.
    const TextLines& lines() const { return lines_; }

    // Lays the text out for a box of `size` canvas units at the canvas scale.
    const TextLines& layoutFor(Vec2 size, float pixelsPerUnit);

    void populate(UiPainter& painter, const RectTransform::Rect& rect) override;
    Vec2 preferredSize(float width, float pixelsPerUnit) override;
    uint64_t stateHash() const override;
    void reflect(Fields& f) override;

  private:
    TextSettings settings(float pixelsPerUnit, float size) const;
    // What the glyph positions depend on (not the colours a tint fades).
    uint64_t layoutHash() const;

    TextLines lines_;
    uint64_t layoutKey_ = 0;
    float shownSize_ = 0;
};

}  // namespace frost
