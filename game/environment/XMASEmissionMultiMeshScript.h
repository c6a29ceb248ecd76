// Several decorations that glow together in the festive lights' colour pair.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace frost {
class MeshRenderer;
}

namespace VELKT {

class XMASEmissionMultiMeshScript : public frost::Component {
  public:
    std::vector<frost::Ref<frost::MeshRenderer>> xmasMeshes;

    void reflect(frost::Fields& f) override;
    void update() override;
};

}  // namespace VELKT
