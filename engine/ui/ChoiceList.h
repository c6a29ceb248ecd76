// A setting with several values shown one at a time ("< Medium >"): left and
// right navigation, or a click on the left or right half, steps through
// `options`; the label shows the current one; onValueChanged gets its index.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallbacks.h"

#include <functional>
#include <string>

namespace frost {

class Text;

class ChoiceList : public Selectable {
  public:
    std::vector<std::string> options;
    bool wrapAround = true;
    Ref<Text> label;
    std::vector<UiCall> onValueChanged;
    std::function<void(ChoiceList&)> changed;

    int value() const { return value_; }
    void setValue(int index, bool notify = true);
    // Replaces the options, keeping the index where it still exists.
    void setOptions(std::vector<std::string> values);
    void step(int by);

    bool onMove(Vec2 direction) override;
    void onPointerClick(const PointerEvent& e) override;
    void onSubmit() override { step(1); }
    void start() override { showLabel(); }
    void reflect(Fields& f) override;

  private:
    void showLabel();
    int value_ = 0;
};

}  // namespace frost
