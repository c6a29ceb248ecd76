// Santa's pickups and their effects: the pickup box roll (ammunition,
// bubbles, sprint, slowed snowmen, slow motion) and the bubble effect that
// lays bubble areas along his path while its meter lasts.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace VELKT {

class SantaControlScript;
class BubbleAreaScript;

// One live bubble area Santa has laid (SantaControlScript::BubbleAreaPosition).
struct BubbleAreaPosition {
    double dissapearTime = 0;
    frost::Vec3 position{0.0f};
    frost::Ref<BubbleAreaScript> bubbleArea;
    BubbleAreaPosition(BubbleAreaScript& area, float duration);
};

class SantaPickups {
  public:
    SantaPickups();

    // Outcome k of the roll: 0..3 ammunition for the ShotGun, MachineGun,
    // Sniper and Flare, 4 bubbles, 5 sprint, 6 slowed snowmen, 7 slow motion.
    void PickupOutcome(SantaControlScript& santa, int k);
    // Each physics step: the bubble meter and the areas it lays.
    void Bubbles(SantaControlScript& santa, float dt);

    // Awake: bubble areas keep twice their range apart.
    void SetMinBubbleAreaDistanceSqr(float d) { _minBubbleAreaDistanceSqr = d; }
    // The upgrades' meter capacity.
    void SetBubblesTotalDuration(float d) { _bubblesTotalDuration = d; }

    float BubblesTotalDuration() const { return _bubblesTotalDuration; }
    float BubblesDuration() const { return _bubblesDuration; }
    // When the bubble gun was taken in hand, -1 while another is held.
    double BubblesActiveSince() const { return _bubblesActiveSince; }
    const std::vector<BubbleAreaPosition>& BubbleAreas() const { return _bubbleAreaPositions; }
    float MinBubbleAreaDistanceSqr() const { return _minBubbleAreaDistanceSqr; }

  private:
    float _bubblesTotalDuration;
    float _bubblesDuration = 0;
    double _bubblesActiveSince = -1;
    std::vector<BubbleAreaPosition> _bubbleAreaPositions;
    float _minBubbleAreaDistanceSqr = 1;
};

}  // namespace VELKT
