// A mesh that wears a cheaper material below a quality level.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace frost {
class MeshRenderer;
}

namespace VELKT {

class GraphicsMaterialChangerScript : public frost::Component {
  public:
    frost::Ref<frost::MeshRenderer> meshRenderer;
    std::string lowQualityMaterial;
    std::string highQualityMaterial;
    int32_t highQualityLevel = 2;

    void reflect(frost::Fields& f) override;
    void start() override;
    void ApplyGraphicsSettings(int qualityLevel);
};

}  // namespace VELKT
