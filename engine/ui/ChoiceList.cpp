/*
 * Keeps an index into options and writes the chosen text to the label. Moves, clicks and submits
 * go through step, which wraps the index if allowed; setValue then clamps it, updates the label
 * and notifies only if the index changed.
 */
#include "engine/ui/ChoiceList.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace frost {

void ChoiceList::setValue(int index, bool notify) {
    int count = static_cast<int>(options.size());
    index = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    bool moved = index != value_;
    value_ = index;
    showLabel();
    if (!moved || !notify) return;
    UiCallbacks::invoke(onValueChanged, *this, static_cast<float>(value_));
    if (changed) changed(*this);
}

void ChoiceList::setOptions(std::vector<std::string> values) {
    options = std::move(values);
    // The old index may lie past the new list, so it is clamped before the label reads it: 4
    // becomes 2 with three options. Listeners are not told.
    setValue(value_, false);
    showLabel();
}

void ChoiceList::step(int by) {
    if (!isInteractable() || options.empty()) return;
    int count = static_cast<int>(options.size());
    int next = value_ + by;
    // The remainder of a negative number is negative in C++, hence the added count: with three
    // options, -1 stays -1, then becomes 2.
    if (wrapAround) next = ((next % count) + count) % count;
    setValue(next);
}

void ChoiceList::showLabel() {
    if (Text* t = label.get()) {
        std::string shown = options.empty() ? std::string() : options[static_cast<size_t>(value_)];
        if (t->text != shown) t->setText(std::move(shown));
    }
}

bool ChoiceList::onMove(Vec2 d) {
    if (!isInteractable() || std::fabs(d.x) <= std::fabs(d.y)) return false;
    int before = value_;
    step(d.x > 0 ? 1 : -1);
    // False at an end without wrapping lets EventSystem move the selection to a neighbour instead.
    return value_ != before || wrapAround;
}

void ChoiceList::onPointerClick(const PointerEvent& e) {
    UiSystem* ui = scene().findSystem<UiSystem>();
    auto* rt = getComponent<RectTransform>();
    Vec2 local;
    if (!ui || !rt || !ui->screenToLocal(object(), e.position, local)) return step(1);
    RectTransform::Rect r = rt->rect();
    step(local.x < r.position.x + 0.5f * r.size.x ? -1 : 1);
}

void ChoiceList::reflect(Fields& f) {
    Selectable::reflect(f);
    f("options", options)("wrapAround", wrapAround)("label", label)("value", value_)(
        "onValueChanged", onValueChanged);
    // With no options, any index from 0 up is accepted; showLabel then shows empty text.
    if (value_ < 0 || (!options.empty() && value_ >= static_cast<int>(options.size())))
        f.refuse("value", "expected an index into options");
}

}  // namespace frost
