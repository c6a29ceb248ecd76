/*
 * Turns a label's text into atlas quads, doing the layout in pixels and the drawing in canvas
 * units. populate asks layoutFor for glyph positions at the painter's scale, then emits the effect
 * copies and finally the text itself. layoutFor keeps its last result in lines_ under layoutKey_
 * and lays out again only when that hash moves. The reference it returns points at lines_, so the
 * next layout overwrites what it shows.
 */
#include "engine/ui/Text.h"

#include "engine/ui/FontLibrary.h"

#include <cmath>

namespace frost {

TextSettings Text::settings(float pixelsPerUnit, float size) const {
    TextSettings s;
    s.font = FontLibrary::find(font);
    // 36 units at 1.5 pixels per unit gives 54 pixels. The floor of 1 matters because
    // TextLayout::layout produces nothing for a size of 0.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
    s.align = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return s;
}

// A field that moves glyphs has to be hashed here, otherwise layoutFor keeps returning the old
// lines after it changes.
uint64_t Text::layoutHash() const {
    uint64_t h = hashBytes(1469598103934665603ull, text.data(), text.size());
    h = hashBytes(h, font.data(), font.size());
    for (float v : {fontSize, minSize, maxSize, lineSpacing}) h = hashValue(h, v);
    h = hashValue(h, alignment);
    h = hashValue(h, wrap);
    return hashValue(h, bestFit);
}

const TextLines& Text::layoutFor(Vec2 size, float pixelsPerUnit) {
    uint64_t key = layoutHash();
    // Glyphs from before an atlas reset are gone.
    key = hashValue(key, UiAtlas::shared().generation());
    key = hashValue(key, size);
    key = hashValue(key, pixelsPerUnit);
    if (key == layoutKey_) return lines_;
    layoutKey_ = key;
    Vec2 box = size * pixelsPerUnit;
    TextSettings s = settings(pixelsPerUnit, fontSize);
    // The fitted size replaces fontSize altogether. Bounds of 12 and 72 units at scale 2 search 24
    // to 144 pixels.
    if (bestFit && s.font) {
        int lo = std::max(1, static_cast<int>(std::lround(minSize * pixelsPerUnit)));
        int hi = std::max(lo, static_cast<int>(std::lround(maxSize * pixelsPerUnit)));
        s.pixelSize = TextLayout::bestFit(text, s, box, lo, hi);
    }
    // Back to canvas units. A cache hit returns before this, so shownSize_ then still belongs to
    // the lines being returned.
    shownSize_ = static_cast<float>(s.pixelSize) / pixelsPerUnit;
    TextLayout::layout(text, s, box, lines_);
    return lines_;
}

void Text::populate(UiPainter& painter, const RectTransform::Rect& rect) {
    float ppu = painter.pixelsPerUnit();
    const TextLines& laid = layoutFor(rect.size, ppu);
    if (laid.glyphs.empty()) return;
    const UiAtlas& atlas = UiAtlas::shared();
    float inv = 1.0f / ppu;
    auto pass = [&](Vec2 offset, Color c) {
        for (const LaidGlyph& g : laid.glyphs) {
            const UiAtlas::Region& r = g.glyph->region;
            // The pen sits on the baseline and bearingY reaches up to the glyph's top edge, so
            // subtracting the height gives the bottom. With y 10, bearingY 8 and height 11, the
            // quad runs from 7 to 18.
            Vec2 lo{g.x + g.glyph->bearingX,
                    g.y + g.glyph->bearingY - static_cast<float>(r.height)};
            Vec2 hi = lo + Vec2(static_cast<float>(r.width), static_cast<float>(r.height));
            painter.quad(rect.position + lo * inv + offset, rect.position + hi * inv + offset,
                         atlas.uv(r), c);
        }
    };
    if (effect == Effect::Shadow) {
        pass(effectDistance, effectColor);
    } else if (effect == Effect::Outline) {
        // The offsets below cover both signs already, so only the magnitude counts: (2, -2)
        // becomes (2, 2) and the copies land at ±2 and 0 on each axis.
        Vec2 d = glm::abs(effectDistance);
        for (Vec2 o : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(-1, 0), Vec2(1, 0),
                       Vec2(0, -1), Vec2(0, 1)})
            pass(o * d, effectColor);
    }
    // Drawn last so that the text lies over its shadow or outline.
    pass(Vec2(0), color);
}

Vec2 Text::preferredSize(float width, float pixelsPerUnit) {
    // Measures at fontSize even when bestFit is on, since there is no box height to fit against
    // yet.
    TextSettings s = settings(pixelsPerUnit, fontSize);
    if (!s.font) return Vec2(0);
    Vec2 px = TextLayout::measure(text, s, wrap ? width * pixelsPerUnit : 0.0f);
    return px / pixelsPerUnit;
}

uint64_t Text::stateHash() const {
    // The effect fields join here and not in layoutHash: they change the drawing but leave the
    // glyph positions, and so the cached layout, valid.
    uint64_t h = hashValue(Graphic::stateHash(), layoutHash());
    h = hashValue(h, effectDistance);
    h = hashValue(h, effect);
    return hashValue(h, effectColor);
}

void Text::reflect(Fields& f) {
    Graphic::reflect(f);
    f("text", text)("font", font)("fontSize", fontSize)("alignment", alignment)("wrap", wrap);
    f("bestFit", bestFit)("minSize", minSize)("maxSize", maxSize)("lineSpacing", lineSpacing);
    f("effect", effect)("effectColor", effectColor)("effectDistance", effectDistance);
    if (FontLibrary::indexOf(font) < 0)
        f.refuse("font", "expected \"ui\", \"uiBold\", \"title\" or \"icons\"");
    // Written as a negated comparison so that NaN is refused too; the size bounds below work the
    // same way.
    if (!(fontSize > 0.0f)) f.refuse("fontSize", "expected a size above 0");
    if (static_cast<int>(alignment) < 0 || static_cast<int>(alignment) > 8)
        f.refuse("alignment", "expected 0..8 (upper left … lower right)");
    if (static_cast<int>(effect) < 0 || static_cast<int>(effect) > 2)
        f.refuse("effect", "expected 0 (none), 1 (shadow) or 2 (outline)");
    if (!(minSize > 0.0f && maxSize >= minSize))
        f.refuse(bestFit ? "maxSize" : "minSize", "expected 0 < minSize <= maxSize");
}

}  // namespace frost
