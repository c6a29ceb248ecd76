// A built-in player for demos, soak runs and tests. It plays Santa only
// through his input operations, as a player at the screen would: it taps the
// ground where he should go and the snowmen he should shoot, and picks
// weapons. It brings carried and dropped presents home, hunts snowmen that
// carry presents (for a while also one that went out of view), collects
// pickup boxes and cookies, and otherwise circles the pile. It knows only
// what the game camera shows: snowmen, presents, boxes and cookies out of
// view are not chosen, and a walk to a point out of view
// taps the furthest ground still in view on the way. The view it judges by
// follows Santa as the game camera does, eased on the physics step instead of
// the frame, so a plan does not hang on the frame rate. It draws nothing from
// the game's random source. With `driveMenus` it also works the menus with
// the Enter key while no game is going: New game, the controls' OK, the
// results' OK and the first level offered.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <optional>

namespace VELKT {

class SantaControlScript;
class SnowmanScript;
class LevelManagementScript;

class AutoplayPlayer : public frost::Component {
  public:
    // After the level controller, before Santa's step and his input.
    static constexpr int kExecutionOrder = -60;

    float decisionInterval = 0.2f;  // game seconds between plans
    float patrolRadius = 6;         // circle kept around the tree
    float collectRadius = 5;        // a box or cookie this close is taken even during a chase
    float weaponSwapInterval = 3;   // game seconds a chosen weapon is kept at least
    float carrierMemory = 8;        // game seconds a carrier that left the view is followed
    float carrierLead = 3;          // game seconds it is followed ahead along its last heading

    // Set by the session for a run without a named level or a replay.
    static inline bool driveMenus = false;
    float menuPressInterval = 0.75f;  // real seconds between presses

    // FollowCarrier walks after a carrier that left the view: to where it was
    // last seen and on along the way it was going, as a player who saw it
    // leave would.
    enum class Goal {
        None,
        DeliverPresent,
        ChaseCarrier,
        FetchPresent,
        Collect,
        Patrol,
        FollowCarrier
    };

    void reflect(frost::Fields& f) override;
    void update() override;
    void fixedUpdate() override;

    Goal CurrentGoal() const { return _goal; }
    int Decisions() const { return _decisions; }
    // The snowman the last plan tapped to shoot, and the step it did so.
    const SnowmanScript* AimedAt() const;
    uint64_t AimStep() const { return _aimStep; }

  private:
    void Decide(LevelManagementScript& tree, SantaControlScript& santa);
    void ChooseWeapon(LevelManagementScript& tree, SantaControlScript& santa);
    // Still after the last carrier seen: it has its present, it left the view
    // lately, and the point it was making for is not reached yet.
    bool FollowsLastCarrier(frost::Vec3 here);
    void SawCarrier(SnowmanScript& carrier);
    // The taps: straight down onto the ground or a snowman, as from a camera overhead.
    void TapGround(SantaControlScript& santa, frost::Vec3 point);
    bool TapSnowman(SantaControlScript& santa, frost::Vec3 point);

    void DriveMenus(const LevelManagementScript* tree);
    // The game camera's follow, eased on the step from the start composition.
    struct View {
        frost::Vec3 position{0.0f}, forward{0, 0, 1};
        float lookRate = 4, focalLength = 20;
    };
    void FollowStep(const LevelManagementScript& tree, float t);
    void LensForPlan(const LevelManagementScript& tree);
    // Inside the view of the plan (everything is, without a game camera).
    bool OnScreen(frost::Vec3 point) const;
    // `to`, or the furthest point from `from` toward it that is still in view.
    frost::Vec3 OnScreenToward(frost::Vec3 from, frost::Vec3 to) const;

    Goal _goal = Goal::None;
    double _nextMenuPressTime = 0;
    bool _enterHeld = false;
    double _nextDecisionTime = 0;
    double _nextWeaponSwapTime = 0;
    float _patrolAngle = 0;
    int _decisions = 0;
    frost::Ref<SnowmanScript> _aimedAt;
    frost::Ref<SnowmanScript> _lastCarrier;  // the last carrier seen: where, when, going where
    frost::Vec3 _lastCarrierSeenAt{0.0f};
    frost::Vec3 _lastCarrierHeading{0.0f};  // metres per second, flat
    frost::Vec3 _followPoint{0.0f};
    double _lastCarrierSeenTime = 0;
    uint64_t _aimStep = 0;
    std::optional<View> _view;  // none without a game camera
    // The lens and the turn of the plan being made.
    frost::Quat _toView{1, 0, 0, 0};
    float _tanHalfWidth = 1, _tanHalfHeight = 1, _nearClip = 0;
};

}  // namespace VELKT
