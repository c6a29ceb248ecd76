/*
 * Plays the game by tapping as a person would, limited to what a modelled camera view shows. Each
 * physics step of a running game first advances that view; then, at decisionInterval, Decide picks
 * a goal and sends the taps, and ChooseWeapon picks a gun. The order matters, because Decide
 * judges visibility by the view and ChooseWeapon reads the goal. A carrier that leaves the view is
 * remembered for a while, so the chase can go on. Separately, the frame update presses Enter in
 * menus.
 */
#include "game/level/AutoplayPlayer.h"

#include "engine/input/InputSystem.h"
#include "game/shared/MenuControl.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "game/camera/GameCameraScript.h"
#include "game/camera/StartCameraCompositionScript.h"
#include "game/level/CookiePickupScript.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/PresentPickupScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/WeaponScript.h"
#include "game/shared/PresentScript.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

using frost::Vec3;

namespace {

// Taps come from this high above the point, as through an overhead camera.
constexpr float TAP_HEIGHT = 40;

// Ignores height and skips the square root, so callers compare with squared limits: 4 means 2
// units, 9 means 3 and 36 means 6.
float flatDistanceSqr(Vec3 a, Vec3 b) {
    float x = a.x - b.x, z = a.z - b.z;
    return x * x + z * z;
}

Vec3 AimPoint(const SnowmanScript& s) {
    return s.aimPosition ? s.aimPosition->position() : s.object().position();
}

// A gun that Santa does not have counts as empty.
bool loaded(const SantaControlScript& santa, WeaponType type) {
    const WeaponScript* gun = santa.Gun(type);
    return gun && !gun->OutOfAmmo();
}

}  // namespace

// Eases as GameCameraScript's follow does, less its wander, from where the
// start composition left it: Santa and his walk move on the step, the real
// camera on the frame clock.
void AutoplayPlayer::FollowStep(const LevelManagementScript& tree, float t) {
    const GameCameraScript* follow = tree.gameCamera.get();
    if (!follow || !follow->graphicsCamera) {
        // With no camera to model, OnScreen accepts all points; the view is built afresh once a
        // camera is there.
        _view.reset();
        return;
    }
    if (!_view) {
        _view = View{};  // not emplace(): clang takes a nested struct with member
                         // initialisers for one without a default constructor
        if (const StartCameraCompositionScript* start = tree.CurrentStartCamera()) {
            _view->position = start->GetCameraPosition();
            _view->forward = start->object().forward();
            _view->focalLength = start->focalLength;
        } else {
            _view->position = follow->object().position();
            _view->forward = follow->object().forward();
        }
    }
    View& v = *_view;
    Vec3 lead = follow->FollowLead();
    // Uses the position from before this step's move, so it must come before the next statement.
    // The target is an offset of any length, hence the normalising.
    v.forward =
        frost::normalized(frost::slerp(v.forward, lead + frost::kUp - v.position, t * v.lookRate));
    v.position = frost::slerp(v.position, lead + follow->offset, t);
    v.focalLength = frost::lerp(v.focalLength, follow->FollowFocalLength(),
                                GameCameraScript::FOCAL_LERP_SPEED * t);
    // Eases toward 1 at half the pace of the position, so turning gradually reaches the same rate
    // as moving.
    v.lookRate = frost::lerp(v.lookRate, 1, 0.5f * t);
}

// The lens the follow has reached, through the game camera's sensor and cap.
void AutoplayPlayer::LensForPlan(const LevelManagementScript& tree) {
    // A view exists just when FollowStep found the game camera and its lens earlier in the same
    // step, which is what allows the dereferences below.
    if (!_view) return;
    const frost::Camera& lens = *tree.gameCamera->graphicsCamera;
    float angle = frost::Camera::focalLengthToFieldOfView(_view->focalLength, lens.sensorSize.y);
    if (lens.maxFieldOfView > 0) angle = std::min(angle, lens.maxFieldOfView);
    frost::DisplaySize size = frost::Device::screenSize();
    // A screen without a size is treated as square.
    float aspect = size.width > 0 && size.height > 0
                       ? static_cast<float>(size.width) / static_cast<float>(size.height)
                       : 1.0f;
    // Half-extents of the view at depth 1. A 60 degree angle gives 0.577 high, and on a 16:9
    // screen 1.026 wide.
    _tanHalfHeight = frost::stableTan(0.5f * angle * frost::kDeg2Rad);
    _tanHalfWidth = _tanHalfHeight * aspect;
    _nearClip = lens.nearClip;
    // The inverse of the camera's rotation turns world offsets into view space, with z pointing
    // ahead.
    _toView = glm::inverse(frost::lookRotation(_view->forward));
}

void AutoplayPlayer::reflect(frost::Fields& f) {
    f("decisionInterval", decisionInterval)("patrolRadius", patrolRadius)(
        "collectRadius", collectRadius)("weaponSwapInterval", weaponSwapInterval)(
        "carrierMemory", carrierMemory)("carrierLead", carrierLead);
}

void AutoplayPlayer::update() {
    if (driveMenus) DriveMenus(LevelManagementScript::christmasTree.get());
}

// Plans on the physics step's clock, as Santa moves.
void AutoplayPlayer::fixedUpdate() {
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    if (!tree || !tree->IsGameStarted()) _view.reset();  // a new game starts from its composition
    if (!tree || !tree->IsGameGoing()) return;
    // Runs before the checks on Santa and the clock, so the view keeps moving on steps that make
    // no plan.
    FollowStep(*tree, frost::Time::fixedDeltaTime());
    SantaControlScript* santa = tree->santa.get();
    if (!santa || !santa->CanHandleInputs()) return;
    double now = frost::Time::time();
    if (now < _nextDecisionTime) return;
    // Counted from now and not from the missed time, so a long gap leads to one plan and not a
    // burst.
    _nextDecisionTime = now + decisionInterval;
    ++_decisions;
    Decide(*tree, *santa);
    ChooseWeapon(*tree, *santa);
}

void AutoplayPlayer::DriveMenus(const LevelManagementScript* tree) {
    frost::InputSystem& input = frost::InputSystem::main();
    // The key pressed in an earlier call is released before any early return, so Enter cannot stay
    // held after the menu closes or the game starts.
    if (_enterHeld) {
        input.inject(frost::InputEvent::keyUp(frost::Key::Enter));
        _enterHeld = false;
    }
    MenuControl* menu = MenuControl::Current();
    // A paused game is left alone, as are the countdown and a load.
    if (!menu || !menu->IsMenuActive() || menu->IsStartingGame() || menu->IsLoadingLevel()) return;
    if (tree && tree->IsGameGoing()) return;
    // Menus run on unscaled time, while the plans use the game's own clock.
    double now = frost::Time::unscaledTime();
    if (now < _nextMenuPressTime) return;
    _nextMenuPressTime = now + menuPressInterval;
    input.inject(frost::InputEvent::keyDown(frost::Key::Enter));
    _enterHeld = true;
}

const SnowmanScript* AutoplayPlayer::AimedAt() const {
    return _aimedAt.get();
}

// A point is in view when it lies beyond the near plane and its sideways and vertical offsets fit
// the view at its depth. With a half-width of 1.026, a point 10 ahead may be up to 10.26 to the
// side.
bool AutoplayPlayer::OnScreen(Vec3 point) const {
    if (!_view) return true;  // nothing to judge by
    Vec3 p = _toView * (point - _view->position);
    return p.z > _nearClip && std::fabs(p.x) <= p.z * _tanHalfWidth &&
           std::fabs(p.y) <= p.z * _tanHalfHeight;
}

Vec3 AutoplayPlayer::OnScreenToward(Vec3 from, Vec3 to) const {
    // If the start is out of view too, there is no edge to search for between them, so the target
    // is kept as it is.
    if (OnScreen(to) || !OnScreen(from)) return to;
    // The furthest point on the way that is still in view: a tap at the edge.
    float in = 0, out = 1;
    // Halves the span ten times, to 1/1024 of the way. With the edge at 0.3, the tries go 0.5 out,
    // 0.25 in, 0.375 out and so on; returning the inner end keeps the tap in view.
    for (int i = 0; i < 10; ++i) {
        float mid = (in + out) / 2;
        (OnScreen(from + (to - from) * mid) ? in : out) = mid;
    }
    return from + (to - from) * in;
}

// The point is pulled into view first, then hit by a ray straight down from above it.
void AutoplayPlayer::TapGround(SantaControlScript& santa, Vec3 point) {
    point = OnScreenToward(santa.object().position(), point);
    santa.PointTerrain(point + Vec3(0, TAP_HEIGHT, 0), -frost::kUp);
}

// Takes the point as given; Decide passes the aim point of a carrier it has already found on
// screen.
bool AutoplayPlayer::TapSnowman(SantaControlScript& santa, Vec3 point) {
    return santa.PointSnowman(point + Vec3(0, TAP_HEIGHT, 0), -frost::kUp);
}

bool AutoplayPlayer::FollowsLastCarrier(Vec3 here) {
    const SnowmanScript* s = _lastCarrier.get();
    float since = static_cast<float>(frost::Time::time() - _lastCarrierSeenTime);
    // Guesses where the carrier has run to. At 3 units a second with a carrierLead of 2, the point
    // moves at most 6 units ahead and then waits there.
    _followPoint = _lastCarrierSeenAt + _lastCarrierHeading * std::min(since, carrierLead);
    // Given up once it is caught or drops its present, after a while, or on
    // reaching the point without seeing it again.
    if (!s || s->DontShoot() || !s->HasPresent() || since > carrierMemory ||
        flatDistanceSqr(here, _followPoint) < 4.0f) {
        // Forgetting the carrier makes later calls fail at once, until SawCarrier stores one
        // again.
        _lastCarrier = {};
        return false;
    }
    return true;
}

// The heading comes from two plans in a row that saw the same carrier.
void AutoplayPlayer::SawCarrier(SnowmanScript& carrier) {
    double now = frost::Time::time();
    Vec3 at = carrier.object().position();
    // Stays zero unless the check below passes, so a first sighting is followed to where it was
    // seen.
    _lastCarrierHeading = Vec3(0.0f);
    // The 1.5 leaves room for step timing but rejects a skipped plan: at an interval of 0.5 a gap
    // of 0.5 passes and 1.0 does not.
    if (_lastCarrier.get() == &carrier && now > _lastCarrierSeenTime &&
        now - _lastCarrierSeenTime <= 1.5 * decisionInterval) {
        // Distance over time gives units per second: 1.5 units in 0.5 seconds is a speed of 3. The
        // old sighting is read here, so it must be overwritten afterwards.
        _lastCarrierHeading =
            (at - _lastCarrierSeenAt) / static_cast<float>(now - _lastCarrierSeenTime);
        _lastCarrierHeading.y = 0;
    }
    _lastCarrier = carrier;
    _lastCarrierSeenAt = at;
    _lastCarrierSeenTime = now;
}

void AutoplayPlayer::Decide(LevelManagementScript& tree, SantaControlScript& santa) {
    // Must come first, since the OnScreen tests below use the lens values it sets.
    LensForPlan(tree);
    Vec3 here = santa.object().position();
    Vec3 home = tree.object().position();
    // Carrying a present outranks all else, so nothing is scanned and the remembered carrier is
    // left untouched.
    if (santa.HasPresent()) {
        _goal = Goal::DeliverPresent;
        TapGround(santa, home);
        return;
    }

    // Snowmen running off with a present.
    SnowmanScript* carrier = nullptr;
    float carrierDistance = 0;
    for (auto& ref : tree.Snowmans()) {
        SnowmanScript* s = ref.get();
        // Visibility is judged at the aim point, the same point that is tapped later.
        if (!s || s->DontShoot() || !s->HasPresent() || !OnScreen(AimPoint(*s))) continue;
        float d = flatDistanceSqr(s->object().position(), here);
        if (!carrier || d < carrierDistance) {
            carrier = s;
            carrierDistance = d;
        }
    }

    // Dropped presents lying free, and boxes and cookies, are root objects.
    frost::Object* loose = nullptr;
    float looseDistance = 0;
    frost::Object* item = nullptr;
    float itemDistance = 0;
    for (frost::Object* o : tree.scene().roots()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        if (auto* present = o->getComponent<PresentScript>()) {
            bool free = present->enabled() && !present->justDrop && present->trigger &&
                        present->trigger->enabled();
            // Presents within 3 units of the tree's position are left where they are.
            if (!free || flatDistanceSqr(o->position(), home) <= 9.0f || !OnScreen(o->position()))
                continue;
            float d = flatDistanceSqr(o->position(), here);
            if (!loose || d < looseDistance) {
                loose = o;
                looseDistance = d;
            }
        } else if ((o->getComponent<PresentPickupScript>() ||
                    o->getComponent<CookiePickupScript>()) &&
                   OnScreen(o->position())) {
            float d = flatDistanceSqr(o->position(), here);
            if (!item || d < itemDistance) {
                item = o;
                itemDistance = d;
            }
        }
    }

    // Recorded even if another goal wins below, so that a later plan can still follow this
    // carrier.
    if (carrier) SawCarrier(*carrier);

    bool itemClose = item && itemDistance < collectRadius * collectRadius;
    // A loose present within 6 units beats a carrier; one further off wins just when no carrier is
    // in view. At 8 units with a carrier visible, the choice falls through to a close item or the
    // chase.
    if (loose && (looseDistance < 36.0f || !carrier)) {
        _goal = Goal::FetchPresent;
        TapGround(santa, loose->position());
    } else if (itemClose) {
        _goal = Goal::Collect;
        TapGround(santa, item->position());
    } else if (carrier) {
        _goal = Goal::ChaseCarrier;
        // Two taps: this one targets the snowman, and the later one sends Santa to the ground
        // where it stands.
        TapSnowman(santa, AimPoint(*carrier));
        _aimedAt = *carrier;
        _aimStep = frost::Time::fixedStepCount();
        TapGround(santa, carrier->object().position());
    } else if (FollowsLastCarrier(here)) {
        _goal = Goal::FollowCarrier;
        TapGround(santa, _followPoint);
    } else if (item) {
        _goal = Goal::Collect;
        TapGround(santa, item->position());
    } else {
        _goal = Goal::Patrol;
        // Worked out on each call, so the tap below uses the new angle once it has advanced. Steps
        // of 45 degrees give eight stops; with a radius of 8, the one at 45 degrees is about
        // (5.66, 0, 5.66) from the tree.
        auto point = [&] {
            float a = _patrolAngle * frost::kDeg2Rad;
            return home + Vec3(std::cos(a), 0, std::sin(a)) * patrolRadius;
        };
        // Keeps walking: standing still draws more snowmen.
        if (flatDistanceSqr(here, point()) < 4.0f)
            _patrolAngle = std::fmod(_patrolAngle + 45.0f, 360.0f);
        TapGround(santa, point());
    }
}

void AutoplayPlayer::ChooseWeapon(LevelManagementScript& tree, SantaControlScript& santa) {
    double now = frost::Time::time();
    if (now < _nextWeaponSwapTime) return;
    Vec3 here = santa.object().position();
    // Counts shootable snowmen within 6 units, in view or not.
    int close = 0;
    for (auto& ref : tree.Snowmans())
        if (SnowmanScript* s = ref.get();
            s && !s->DontShoot() && flatDistanceSqr(s->object().position(), here) < 36.0f)
            ++close;
    SnowmanScript* target = santa.Target();
    // Zero without a target, though the sniper test checks for the target as well.
    float targetDistance =
        target ? std::sqrt(flatDistanceSqr(target->object().position(), here)) : 0.0f;
    WeaponType active = santa.ActiveWeapon();
    // Bubbles work while walking the pile, unless a present is being carried off.
    if (active == WeaponType::Bubble && loaded(santa, WeaponType::Bubble) && _goal == Goal::Patrol)
        return;

    // The first match wins and the pistol is left when no other gun tested is loaded. With four
    // snowmen close, an empty shotgun and a loaded flare, the flare is chosen; a target more than
    // 9 units away favours the sniper if the crowd tests fail.
    WeaponType want = WeaponType::Pistol;
    if (close >= 3 && loaded(santa, WeaponType::ShotGun))
        want = WeaponType::ShotGun;
    else if (close >= 4 && loaded(santa, WeaponType::Flare))
        want = WeaponType::Flare;
    else if (target && targetDistance > 9.0f && loaded(santa, WeaponType::Sniper))
        want = WeaponType::Sniper;
    else if (loaded(santa, WeaponType::MachineGun))
        want = WeaponType::MachineGun;
    else if (loaded(santa, WeaponType::ShotGun))
        want = WeaponType::ShotGun;
    else if (loaded(santa, WeaponType::Sniper))
        want = WeaponType::Sniper;
    else if (loaded(santa, WeaponType::Flare))
        want = WeaponType::Flare;
    // Leaves the swap timer alone, so the next plan may still change guns.
    if (want == active) return;
    switch (want) {
        case WeaponType::ShotGun:
            santa.SwapToShotGun();
            break;
        case WeaponType::MachineGun:
            santa.SwapToMachineGun();
            break;
        case WeaponType::Sniper:
            santa.SwapToSniper();
            break;
        case WeaponType::Flare:
            santa.SwapToFlare();
            break;
        case WeaponType::Bubble:
            santa.SwapToBubbles();
            break;
        default:
            santa.SwapToPistol();
            break;
    }
    // The wait starts from a requested swap, which keeps the guns from flickering as snowmen cross
    // the distance limits.
    _nextWeaponSwapTime = now + weaponSwapInterval;
}

}  // namespace VELKT
