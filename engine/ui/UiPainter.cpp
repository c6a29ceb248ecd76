/*
 * Maps an element's local shapes to screen pixels and appends them to the shared draw list, tinted
 * and, for axis-aligned quads, cut to the clip rectangle. Vertices and indices only grow here; the
 * batches are left alone. The transform and clip helpers supply the mapping, its inverse and the
 * overlap of nested clips.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace frost {

uint32_t UiDrawList::pack(Color c) {
    auto byte = [](float v) {
        // Clamping keeps a bright or negative channel from spilling into its neighbours; 0.5
        // becomes 128.
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

bool UiXform::invert(Vec2 pixel, Vec2& local) const {
    float det = axisX.x * axisY.y - axisX.y * axisY.x;
    // The axes are parallel or one is zero, as with a scale of 0, so no single local point matches
    // the pixel.
    if (std::fabs(det) < 1e-12f) return false;
    Vec2 d = pixel - origin;
    // Cramer's rule. Axes (2, 0) and (0, 4) with d = (6, 8) have determinant 8 and give (3, 2).
    local = {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    return true;
}

UiClip UiClip::intersect(const UiClip& other) const {
    // A disabled clip is unlimited, so the other one is the whole answer.
    if (!enabled) return other;
    if (!other.enabled) return *this;
    UiClip c;
    c.enabled = true;
    // Clips that don't overlap end up with min above max. That stays enabled and rejects
    // everything, both in contains and in quad.
    c.min = glm::max(min, other.min);
    c.max = glm::min(max, other.max);
    return c;
}

void UiPainter::quad(Vec2 min, Vec2 max, Vec4 uv, Color color) {
    color = color * tint_;
    if (color.a <= 0.0f || min.x >= max.x || min.y >= max.y) return;
    Vec2 p0 = xform_.apply(min), p1 = xform_.apply(max);
    Vec2 t0{uv.x, uv.w}, t1{uv.z, uv.y};  // uv rows run top-down, local y up
    if (clip_.enabled && xform_.axisAligned()) {
        // Cut the quad to the clip, moving its texture coordinates along.
        Vec2 lo = glm::min(p0, p1), hi = glm::max(p0, p1);
        Vec2 clo = glm::max(lo, clip_.min), chi = glm::min(hi, clip_.max);
        // Also guards remap: past this point the quad has extent on both axes, so b - a isn't
        // zero.
        if (clo.x >= chi.x || clo.y >= chi.y) return;
        auto remap = [](float v, float a, float b, float ta, float tb) {
            // Linear along the edge: pixels 100 to 200 carrying u 0.2 to 0.4 and cut at 150 give
            // 0.3. It holds for mirrored edges, where a is above b.
            return ta + (tb - ta) * (v - a) / (b - a);
        };
        Vec2 n0{remap(clo.x, p0.x, p1.x, t0.x, t1.x), remap(clo.y, p0.y, p1.y, t0.y, t1.y)};
        Vec2 n1{remap(chi.x, p0.x, p1.x, t0.x, t1.x), remap(chi.y, p0.y, p1.y, t0.y, t1.y)};
        // Keep the quad's orientation: min corner stays min corner.
        Vec2 q0{p0.x <= p1.x ? clo.x : chi.x, p0.y <= p1.y ? clo.y : chi.y};
        Vec2 q1{p0.x <= p1.x ? chi.x : clo.x, p0.y <= p1.y ? chi.y : clo.y};
        Vec2 s0{p0.x <= p1.x ? n0.x : n1.x, p0.y <= p1.y ? n0.y : n1.y};
        Vec2 s1{p0.x <= p1.x ? n1.x : n0.x, p0.y <= p1.y ? n1.y : n0.y};
        p0 = q0, p1 = q1, t0 = s0, t1 = s1;
        uint32_t c = UiDrawList::pack(color);
        auto base = static_cast<uint32_t>(list_.vertices.size());
        list_.vertices.push_back({p0, t0, c});
        list_.vertices.push_back({{p1.x, p0.y}, {t1.x, t0.y}, c});
        list_.vertices.push_back({p1, t1, c});
        list_.vertices.push_back({{p0.x, p1.y}, {t0.x, t1.y}, c});
        list_.indices.insert(list_.indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    uint32_t c = UiDrawList::pack(color);
    // Taken before the pushes, so the indices refer to this quad's own four vertices.
    auto base = static_cast<uint32_t>(list_.vertices.size());
    list_.vertices.push_back({p0, t0, c});
    // The other two corners go through the map themselves, because under rotation they can't be
    // put together from the x and y of p0 and p1.
    list_.vertices.push_back({xform_.apply({max.x, min.y}), {t1.x, t0.y}, c});
    list_.vertices.push_back({p1, t1, c});
    list_.vertices.push_back({xform_.apply({min.x, max.y}), {t0.x, t1.y}, c});
    list_.indices.insert(list_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiPainter::triangle(const Vec2 p[3], const Vec2 uv[3], Color color) {
    color = color * tint_;
    if (color.a <= 0.0f) return;
    uint32_t c = UiDrawList::pack(color);
    auto base = static_cast<uint32_t>(list_.vertices.size());
    // The uvs pass through unflipped, unlike in quad, so the caller matches them to the atlas's
    // top-down rows.
    for (int k = 0; k < 3; ++k) list_.vertices.push_back({xform_.apply(p[k]), uv[k], c});
    list_.indices.insert(list_.indices.end(), {base, base + 1, base + 2});
}

}  // namespace frost
