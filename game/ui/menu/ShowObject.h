// Panels show and hide their parts only when the wanted state differs, so a
// panel's every-frame pass does not wake or put to sleep anything by itself.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace VELKT::UI::Menu {

inline void ShowObject(frost::Object* object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

// The object of a component reference, or null.
template <class T>
frost::Object* ObjectOf(const frost::Ref<T>& ref) {
    return ref ? &ref->object() : nullptr;
}

}  // namespace VELKT::UI::Menu
