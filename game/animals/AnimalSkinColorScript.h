// Gives an animal a random fur tint ("SkinColor") from a list, or a blend of
// two neighbouring entries, then removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <vector>

namespace frost {
class MeshRenderer;
}

namespace VELKT::Animals {

class AnimalSkinColorScript : public frost::Component {
  public:
    frost::Ref<frost::MeshRenderer> meshRenderer;
    std::vector<frost::Color> colors;
    bool canLerp = false;

    void reflect(frost::Fields& f) override;
    void start() override;

    // The tint this draw gives; white for an empty list.
    static frost::Color Pick(const std::vector<frost::Color>& colors, bool canLerp);
};

}  // namespace VELKT::Animals
