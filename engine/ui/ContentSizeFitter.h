// Sizes its own RectTransform to what its content asks for (its layout group
// or graphic): per axis unconstrained, the minimum or the preferred size.
#pragma once

#include "engine/core/Component.h"

namespace frost {

class ContentSizeFitter : public Component {
  public:
    enum class Fit : int { Unconstrained, MinSize, PreferredSize };

    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    // Applies the fit; layout passes call it before arranging the children.
    void fit(float pixelsPerUnit);
    void reflect(Fields& f) override;
};

}  // namespace frost
