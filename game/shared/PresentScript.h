// One present. Enabled while it lies free (in the pile, dropped, or falling to
// its resting place); disabled while Santa or a snowman holds it, and after a
// present Santa brought back has come to rest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/DropPosition.h"

#include <optional>

namespace frost {
class AudioSource;
class BoxCollider;
}  // namespace frost

namespace VELKT {

class PresentScript : public frost::Component {
  public:
    frost::Ref<frost::BoxCollider> trigger;
    bool justDrop = false;
    std::optional<DropPosition> dropPosition;
    frost::Ref<frost::AudioSource> pickupAudio, dropAudio;

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    // The fall of a dropped present, on the physics step: its trigger sees the same path at any
    // frame rate.
    void fixedUpdate() override;
    void onTriggerEnter(const frost::TriggerEvent& e) override;

    // Half the trigger's height: how far above the ground the present rests.
    float HalfHeight() const;
    // Someone took it: its pickup sound plays and its drop sound stops.
    void PlayPickedUp();

  private:
    float _speed = 0;
};

}  // namespace VELKT
