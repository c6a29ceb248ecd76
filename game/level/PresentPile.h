// The present pile and its bookkeeping: which presents are in play, which one
// a snowman goes for, and how taken, dropped and returned presents settle.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace frost {
struct NavMeshPath;
}

namespace VELKT {

class LevelManagementScript;
class PresentScript;
class SnowmanScript;

class PresentPile {
  public:
    // The scene fields of this duty.
    static void Reflect(LevelManagementScript& level, frost::Fields& f);

    PresentPile();
    ~PresentPile();
    PresentPile(PresentPile&&) noexcept;
    PresentPile& operator=(PresentPile&&) noexcept;

    // Scene start, once the navigation mesh exists: where on it the tree stands.
    void SceneStart(LevelManagementScript& level);
    // The pile around the tree: startPresentCount presents on the terrain.
    void Build(LevelManagementScript& level);

    frost::Vec3 GetPresentDestination(const LevelManagementScript& level,
                                      const SnowmanScript& snowman) const;
    PresentScript* StealPresent(LevelManagementScript& level, SnowmanScript& snowman);
    void DropPresent(LevelManagementScript& level, PresentScript& present, bool fromSanta);
    // How many presents went for good: 1, or 0 for one already gone.
    int PresentStolenAndDestroyed(PresentScript& present);
    // The nearest point from `position` towards the tree that has a path to it.
    frost::Vec3 FindNearestOnNavmeshTowardsTree(LevelManagementScript& level, frost::Vec3 position);

    int PresentCount() const { return static_cast<int>(_presents.size() + _stolenPresents.size()); }
    int PresentsAtStart() const { return _presentsAtStart; }
    int PresentsGone() const { return _presentsGone; }
    // A present has lain more than 4 units from the tree since the scene started.
    bool PresentWasDropped() const { return _presentWasDropped; }

  private:
    PresentScript* ClosestStealablePresent(const LevelManagementScript& level,
                                           frost::Vec3 position) const;

    frost::Ref<frost::Object> _presentHolder;
    std::vector<frost::Ref<PresentScript>> _presents;        // in play, insertion order
    std::vector<frost::Ref<PresentScript>> _stolenPresents;  // held by snowmen
    bool _presentWasDropped = false;
    frost::Vec3 _navMeshClosestPosition{0.0f};
    std::unique_ptr<frost::NavMeshPath> _navMeshClosestSearchPath;
    int _presentsAtStart = 0;
    int _presentsGone = 0;
};

}  // namespace VELKT
