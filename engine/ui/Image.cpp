/*
 * Draws a sprite, or plain colour through the white sprite, as quads or a triangle fan. populate()
 * resolves the sprite, fits the rectangle to its aspect if asked, then hands over to the sliced,
 * filled or simple path. Local y runs up while v runs down, so uv.y belongs to the top edge and
 * uv.w to the bottom; the drawing code below depends on that flip.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace frost {

const Sprite& Image::resolvedSprite() const {
    if (sprite.empty()) return UiSprites::white();
    if (const Sprite* s = UiSprites::find(sprite)) return *s;
    // Shared by all images, so a bad name is logged once and not on each draw.
    static std::unordered_set<std::string> reported;
    if (reported.insert(sprite).second)
        log::warning("UI sprite \"" + sprite + "\" does not exist; drawing plain colour");
    return UiSprites::white();
}

void Image::populate(UiPainter& painter, const RectTransform::Rect& rect) {
    const Sprite& s = resolvedSprite();
    RectTransform::Rect r = rect;
    if (preserveAspect && s.size.x > 0 && s.size.y > 0 && r.size.x > 0 && r.size.y > 0) {
        float aspect = s.size.x / s.size.y;
        // The side that is too long is cut and the result centred: a square sprite in 200 by 100
        // becomes 100 by 100, moved right by 50.
        Vec2 size = r.size.x / r.size.y > aspect ? Vec2(r.size.y * aspect, r.size.y)
                                                 : Vec2(r.size.x, r.size.x / aspect);
        r.position += 0.5f * (r.size - size);
        r.size = size;
    }
    // A sprite without borders has nothing to slice and falls through to the plain quad.
    if (type == Type::Sliced && s.border != Vec4(0)) return sliced(painter, r, s);
    if (type == Type::Filled) return filled(painter, r, s);
    painter.quad(r.min(), r.max(), s.uv, color);
}

void Image::sliced(UiPainter& painter, const RectTransform::Rect& rect, const Sprite& s) {
    // Borders shrink together when the rectangle is smaller than both of them.
    Vec4 b = s.border * borderScale;
    // Borders of 20 + 20 in a width of 30 give 0.75, so 15 each and an empty middle. The small
    // floor avoids dividing by zero when an axis has no borders.
    float sx = std::min(1.0f, rect.size.x / std::max(b.x + b.z, 1e-6f));
    float sy = std::min(1.0f, rect.size.y / std::max(b.y + b.w, 1e-6f));
    float xs[4] = {rect.min().x, rect.min().x + b.x * sx, rect.max().x - b.z * sx, rect.max().x};
    float ys[4] = {rect.min().y, rect.min().y + b.y * sy, rect.max().y - b.w * sy, rect.max().y};
    float du = (s.uv.z - s.uv.x) / s.size.x, dv = (s.uv.w - s.uv.y) / s.size.y;
    // Texture cuts use the unscaled borders in texels, so borderScale and shrinking resize the
    // corners without cropping them.
    float us[4] = {s.uv.x, s.uv.x + s.border.x * du, s.uv.z - s.border.z * du, s.uv.z};
    // Rows: v runs down from the top, local y up.
    float vs[4] = {s.uv.w, s.uv.w - s.border.y * dv, s.uv.y + s.border.w * dv, s.uv.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            painter.quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]},
                         {us[i], vs[j + 1], us[i + 1], vs[j]}, color);
}

void Image::filled(UiPainter& painter, const RectTransform::Rect& rect, const Sprite& s) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) return radial(painter, rect, s);
    // Geometry and texture are cut by the same share, so the sprite is revealed instead of
    // squeezed: 0.25 of a width of 200 draws 50 units with the first quarter of its u range.
    Vec2 lo = rect.min(), hi = rect.max();
    Vec4 uv = s.uv;
    if (fillMethod == FillMethod::Horizontal) {
        float cut = rect.size.x * amount, ucut = (s.uv.z - s.uv.x) * amount;
        if (fillFromEnd)
            lo.x = hi.x - cut, uv.x = uv.z - ucut;
        else
            hi.x = lo.x + cut, uv.z = uv.x + ucut;
    } else {
        float cut = rect.size.y * amount, vcut = (s.uv.w - s.uv.y) * amount;
        if (fillFromEnd)
            lo.y = hi.y - cut, uv.w = uv.y + vcut;
        else
            hi.y = lo.y + cut, uv.y = uv.w - vcut;
    }
    painter.quad(lo, hi, uv, color);
}

void Image::radial(UiPainter& painter, const RectTransform::Rect& rect, const Sprite& s) {
    // A fan from the centre, from twelve o'clock, with the rectangle's corners
    // among the steps so every triangle's outer edge lies on the border.
    Vec2 c = rect.position + 0.5f * rect.size, h = 0.5f * rect.size;
    float total = 2.0f * 3.14159265f * std::clamp(fillAmount, 0.0f, 1.0f);
    auto angleOf = [&](Vec2 corner) {  // clockwise from up
        float a = std::atan2(corner.x, corner.y);
        return a < 0 ? a + 2.0f * 3.14159265f : a;
    };
    std::vector<float> steps{0.0f};
    // On a square, an amount of 0.5 gives the steps 0, 45, 135 and 180 degrees, so three
    // triangles. The corners are symmetric, so the same angles serve the anticlockwise sweep,
    // which edgePoint mirrors in x.
    for (Vec2 corner : {Vec2(h.x, h.y), Vec2(h.x, -h.y), Vec2(-h.x, -h.y), Vec2(-h.x, h.y)})
        if (float a = angleOf(corner); a < total) steps.push_back(a);
    steps.push_back(total);
    std::sort(steps.begin(), steps.end());
    int n = static_cast<int>(steps.size());
    auto edgePoint = [&](float a) {
        float dir = fillFromEnd ? -1.0f : 1.0f;
        Vec2 d{dir * std::sin(a), std::cos(a)};
        // The ray leaves through whichever side it meets first, hence the smaller distance; 1e9
        // stands in for a side it runs parallel to. With half sizes of 50, 45 degrees gives about
        // 70.7, which is the corner.
        float t = std::min(std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e9f);
        return c + d * t;
    };
    auto uvOf = [&](Vec2 p) {
        Vec2 f = (p - rect.position) / glm::max(rect.size, Vec2(1e-6f));
        return Vec2(s.uv.x + (s.uv.z - s.uv.x) * f.x, s.uv.w + (s.uv.y - s.uv.w) * f.y);
    };
    for (int k = 0; k + 1 < n; ++k) {
        // Coinciding steps, such as the end of the sweep landing on a corner, would give a
        // triangle without area.
        if (steps[k + 1] - steps[k] < 1e-6f) continue;
        Vec2 p[3] = {c, edgePoint(steps[k]), edgePoint(steps[k + 1])};
        Vec2 t[3] = {uvOf(p[0]), uvOf(p[1]), uvOf(p[2])};
        painter.triangle(p, t, color);
    }
}

Vec2 Image::preferredSize(float, float) {
    // Zero means no preference: LayoutGroup::layoutSizes then uses the current size.
    if (sprite.empty()) return Vec2(0);
    return resolvedSprite().size;
}

uint64_t Image::stateHash() const {
    uint64_t h = Graphic::stateHash();
    // The characters are hashed because hashValue would hash the string object itself, with its
    // pointer.
    h = hashBytes(h, sprite.data(), sprite.size());
    h = hashValue(h, type);
    h = hashValue(h, fillMethod);
    h = hashValue(h, fillAmount);
    h = hashValue(h, fillFromEnd);
    h = hashValue(h, preserveAspect);
    return hashValue(h, borderScale);
}

void Image::reflect(Fields& f) {
    Graphic::reflect(f);
    f("sprite", sprite)("type", type)("fillMethod", fillMethod)("fillAmount", fillAmount);
    f("fillFromEnd", fillFromEnd)("preserveAspect", preserveAspect)("borderScale", borderScale);
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 2)
        f.refuse("type", "expected 0 (simple), 1 (sliced) or 2 (filled)");
    if (static_cast<int>(fillMethod) < 0 || static_cast<int>(fillMethod) > 2)
        f.refuse("fillMethod", "expected 0 (horizontal), 1 (vertical) or 2 (radial)");
    if (!sprite.empty() && !UiSprites::find(sprite)) f.refuse("sprite", "no such UI sprite");
    // Written as a negated range so that NaN is refused too.
    if (!(fillAmount >= 0.0f && fillAmount <= 1.0f)) f.refuse("fillAmount", "expected 0..1");
}

}  // namespace frost
