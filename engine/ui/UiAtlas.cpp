/*
 * Packs images left to right on shelves in one CPU pixel buffer and tracks which rows an uploader
 * must copy. A caller allocates a region, writes its pixels and turns it into texture coordinates
 * with uv. Writes widen the dirty row span that takeDirtyRows hands over and resets. clear voids
 * all regions and moves the generation on, which is how holders of old regions can tell.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace frost {

UiAtlas& UiAtlas::shared() {
    static UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas() {
    clear();
}

void UiAtlas::clear() {
    pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
    // A 4 × 4 block of opaque white in the corner: plain colour quads sample
    // its middle, where filtering never reaches a neighbour.
    for (int y = 0; y < 4; ++y) std::memset(&pixels_[static_cast<size_t>(y) * kSize * 4], 255, 16);
    // The first shelf starts past the white block and one clear texel.
    shelfX_ = 5;
    shelfY_ = 0;
    shelfHeight_ = 5;
    markDirty(0, kSize);
    ++version_;
    ++generation_;
    full_ = false;
}

std::optional<UiAtlas::Region> UiAtlas::allocate(int width, int height) {
    // An image too large for even an empty atlas is turned away without setting full_, since
    // clearing would not make room for it.
    if (width <= 0 || height <= 0 || width + 2 > kSize || height + 2 > kSize) return std::nullopt;
    // Opens a new shelf below the tallest entry of this one; the space left at the right end is
    // not used again.
    if (shelfX_ + width + 2 > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + 2 > kSize) {
        full_ = true;
        return std::nullopt;
    }
    // The offset leaves the clear border. A first 10 × 12 image lands at (6, 1), moves shelfX_ to
    // 17 and makes the shelf 14 high.
    Region r{shelfX_ + 1, shelfY_ + 1, width, height};
    shelfX_ += width + 2;
    shelfHeight_ = std::max(shelfHeight_, height + 2);
    return r;
}

void UiAtlas::writeAlpha(const Region& r, const uint8_t* coverage, int pitch) {
    for (int y = 0; y < r.height; ++y) {
        uint8_t* row =
            &pixels_[(static_cast<size_t>(r.y + y) * kSize + static_cast<size_t>(r.x)) * 4];
        const uint8_t* src = coverage + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < r.width; ++x) {
            // Colour stays white even where coverage is 0, so filtering at glyph edges doesn't
            // blend in black.
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = src[x];
        }
    }
    markDirty(r.y, r.y + r.height);
}

void UiAtlas::writeRgba(const Region& r, const uint8_t* rgba, int pitch) {
    for (int y = 0; y < r.height; ++y)
        std::memcpy(&pixels_[(static_cast<size_t>(r.y + y) * kSize + static_cast<size_t>(r.x)) * 4],
                    rgba + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(r.width) * 4);
    markDirty(r.y, r.y + r.height);
}

Vec4 UiAtlas::uv(const Region& r) const {
    return uv(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
              static_cast<float>(r.height));
}

Vec4 UiAtlas::uv(float x, float y, float width, float height) const {
    constexpr float s = 1.0f / kSize;
    return {x * s, y * s, (x + width) * s, (y + height) * s};
}

void UiAtlas::markDirty(int first, int end) {
    // Equal bounds mean nothing is pending. Otherwise one span covers both writes: rows 10 to 20
    // and 50 to 60 become 10 to 60.
    if (dirtyFirst_ == dirtyEnd_) {
        dirtyFirst_ = first;
        dirtyEnd_ = end;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, first);
        dirtyEnd_ = std::max(dirtyEnd_, end);
    }
    ++version_;
}

std::pair<int, int> UiAtlas::takeDirtyRows() {
    std::pair<int, int> rows{dirtyFirst_, dirtyEnd_};
    dirtyFirst_ = dirtyEnd_ = 0;
    return rows;
}

}  // namespace frost
