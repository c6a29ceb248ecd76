// What a layout group should give one child: minimum, preferred and flexible
// width and height (a negative value leaves that one to the child's content),
// or no say at all with ignoreLayout.
#pragma once

#include "engine/core/Component.h"

namespace frost {

class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    void reflect(Fields& f) override {
        f("ignoreLayout", ignoreLayout)("minWidth", minWidth)("minHeight", minHeight);
        f("preferredWidth", preferredWidth)("preferredHeight", preferredHeight);
        f("flexibleWidth", flexibleWidth)("flexibleHeight", flexibleHeight);
    }
};

}  // namespace frost
