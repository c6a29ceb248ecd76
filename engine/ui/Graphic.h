// Something a canvas draws inside its element's RectTransform: the base of
// Image and Text. Its colour is what a selectable's tint drives; raycastTarget
// says whether pointers can hit it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace frost {

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Multiplies `color` when drawn; a selectable's transition owns it.
    Color tint = Color::white();

    // Appends its triangles for the local rectangle `rect`.
    virtual void populate(UiPainter& painter, const RectTransform::Rect& rect) = 0;
    // Size it would like for layout groups and fitters, in canvas units; a
    // wrapping text answers for the given width.
    virtual Vec2 preferredSize(float width, float pixelsPerUnit) = 0;
    // Changes with anything that changes what it draws.
    virtual uint64_t stateHash() const;

    void reflect(Fields& f) override;
};

// FNV-1a over bytes, for the state hashes.
inline uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
template <class T>
uint64_t hashValue(uint64_t h, const T& v) {
    return hashBytes(h, &v, sizeof v);
}

}  // namespace frost
