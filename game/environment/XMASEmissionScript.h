// A decoration that glows in the festive lights' current colour pair.
#pragma once

#include "engine/core/Component.h"

namespace frost {
class MeshRenderer;
}

namespace VELKT {

struct XMASColors;

class XMASEmissionScript : public frost::Component {
  public:
    frost::Ref<frost::MeshRenderer> xmasMesh;

    void reflect(frost::Fields& f) override;
    void update() override;

    // Writes the pair as "XMASColor1" and "XMASColor2".
    static void Apply(frost::MeshRenderer& renderer, const XMASColors& colors);
};

}  // namespace VELKT
