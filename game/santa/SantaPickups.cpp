/*
 * Applies pickup outcomes and runs the bubble meter. PickupOutcome fills the meter and stores the
 * sprint and jump end times on Santa; Bubbles then drains the meter while the bubble gun is in
 * hand, and refreshes or lays areas at its barrel. The gun's ammo count and the level's effect
 * display are both rewritten from the meter, which is the value that counts. Laid areas carry
 * their own end times and are cleared on each call, whichever weapon is held.
 */
#include "game/santa/SantaPickups.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/santa/BubbleAreaScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/WeaponScript.h"
#include "game/shared/LevelContext.h"
#include "game/shared/PickupEffectType.h"

#include <cmath>

namespace VELKT {

using frost::Time;
using frost::Vec3;

static void play(const frost::Ref<frost::AudioSource>& sound) {
    if (sound) sound->play();
}

// The position is copied here, so later distance checks use the spot where the area stood at this
// moment. The upgrade factor stretches the lifetime: a factor of 1.5 on a duration of 2 gives 3
// seconds, and without upgrades the factor is 1.
BubbleAreaPosition::BubbleAreaPosition(BubbleAreaScript& area, float duration)
    : position(area.object().position()), bubbleArea(area) {
    const auto& m = LevelContext::ModificationUpgrades;
    dissapearTime = Time::time() + (m ? m->BubblesDuration() : 1.0f) * duration;
}

// The meter starts empty with the default capacity; SetBubblesTotalDuration can replace that
// capacity later.
SantaPickups::SantaPickups() : _bubblesTotalDuration(SantaControlScript::BUBBLES_DURATION) {}

void SantaPickups::PickupOutcome(SantaControlScript& santa, int k) {
    LevelContext* tree = LevelContext::Current();
    double now = Time::time();
    // Read before GrowAmmoMultiplier runs at the end, so that growth does not count towards this
    // pickup.
    float a = santa.AmmoMultiplier();
    // A pickup makes its weapon active quietly: the pickup sound plays instead.
    auto select = [&](WeaponType weapon) {
        if (SantaControlScript::swapWeaponOnPickup) santa._weapons.SelectQuietly(weapon);
        play(santa.weaponPickupAudio);
    };
    auto ammunition = [&](WeaponType weapon, float amount) {
        select(weapon);
        // The multiplied amount may be fractional and is rounded to whole rounds here. A weapon
        // Santa has no gun for gets no ammo, yet the level is still told of the pickup.
        if (WeaponScript* gun = santa.Gun(weapon)) gun->AddAmmo(frost::roundToInt(amount));
        if (tree) tree->WeaponPickedUp(weapon);
    };
    switch (k) {
        case 0:
            ammunition(WeaponType::ShotGun, SantaControlScript::SHOT_GUN_AMMO_PICKUP * a);
            break;
        case 1:
            ammunition(WeaponType::MachineGun, SantaControlScript::MACHINE_GUN_AMMO_PICKUP * a);
            break;
        case 2:
            ammunition(WeaponType::Sniper, SantaControlScript::SNIPER_AMMO_PICKUP * a);
            break;
        case 3:
            // Flares gain less from the multiplier than the other guns: at a = 2 they still get
            // just 1.5 times the base amount.
            ammunition(WeaponType::Flare,
                       SantaControlScript::FLARE_AMMO_PICKUP * std::min(a, 1.5f));
            break;
        case 4:
            // A full meter; no stacking beyond it.
            _bubblesDuration = _bubblesTotalDuration;
            select(WeaponType::Bubble);
            // The ammo count shows the meter in whole seconds, rounded up, so 4.2 seconds reads as
            // 5 and 0 appears only when nothing is left.
            if (WeaponScript* gun = santa.Gun(WeaponType::Bubble))
                gun->OverrideAmmo(static_cast<int32_t>(std::ceil(_bubblesDuration)));
            if (tree)
                tree->EffectPickedUp(PickupEffectType::Bubbles, _bubblesTotalDuration,
                                     _bubblesDuration);
            break;
        case 5:
            // A new pickup restarts the sprint rather than adding to it.
            santa._sprintUntilTime = now + SantaControlScript::SPRINT_DURATION;
            play(santa.sprintPickupAudio);
            if (tree)
                tree->EffectPickedUp(PickupEffectType::Sprint, SantaControlScript::SPRINT_DURATION);
            break;
        case 6:
            play(santa.slowSnowmenPickupAudio);
            if (tree) tree->SlowSnowmans();
            break;
        // Outcome 7 lands here. The slow motion and the active gun's reload handling both depend
        // on a current level; the sound does not.
        default:
            play(santa.slowMotionPickupAudio);
            if (tree) {
                tree->SlowMotion();
                if (WeaponScript* gun = santa.ActiveGun()) gun->SlowMotionReloadStart();
            }
            break;
    }
    santa._jumpUntilTime = now + 0.5;
    santa._weapons.GrowAmmoMultiplier();
    auto line = static_cast<size_t>(std::clamp(k, 0, 7));
    // The list may hold fewer than eight clips, so the index is checked against its size and an
    // empty reference is passed when there is none.
    santa.VoiceLine(line < santa.pickupAudios.size() ? santa.pickupAudios[line]
                                                     : frost::Ref<SFX::VariantAudioSource>());
}

void SantaPickups::Bubbles(SantaControlScript& santa, float dt) {
    double now = Time::time();
    if (santa.ActiveWeapon() == WeaponType::Bubble) {
        LevelContext* tree = LevelContext::Current();
        WeaponScript* bubble = santa.Gun(WeaponType::Bubble);
        // Stamped once when the gun is first seen in hand; -1 marks that no stamp has been taken.
        if (_bubblesActiveSince == -1) _bubblesActiveSince = now;
        if (_bubblesDuration > 0) {
            // Neither drain nor bubbles happen until the gun has been held longer than the
            // minimum, so briefly passing through it while switching costs nothing.
            if (now - _bubblesActiveSince > SantaControlScript::BUBBLES_MIN_ACTIVE_TIME) {
                _bubblesDuration = frost::moveTowards(_bubblesDuration, 0.0f, dt);
                Vec3 at = bubble ? bubble->BarrelPosition() : santa.object().position();
                bool refreshed = false;
                // Standing near a laid area renews its end time instead of stacking another on it.
                // The first live entry in range is enough, and entries whose area is already gone
                // are passed over.
                for (auto& entry : _bubbleAreaPositions) {
                    Vec3 d = entry.position - at;
                    if (glm::dot(d, d) > _minBubbleAreaDistanceSqr || !entry.bubbleArea) continue;
                    entry = BubbleAreaPosition(*entry.bubbleArea,
                                               SantaControlScript::BUBBLE_AREA_DURATION);
                    refreshed = true;
                    break;
                }
                // Appending waits until the search loop is over, since growing the vector inside
                // it would invalidate the loop's iterators.
                if (!refreshed && santa.bubbleAreaTemplate) {
                    frost::Object& o = santa.scene().instantiate(*santa.bubbleAreaTemplate, at,
                                                                 frost::Quat(1, 0, 0, 0));
                    if (auto* area = o.getComponent<BubbleAreaScript>())
                        _bubbleAreaPositions.emplace_back(*area,
                                                          SantaControlScript::BUBBLE_AREA_DURATION);
                }
            }
            if (tree)
                tree->EffectPickedUp(PickupEffectType::Bubbles, _bubblesTotalDuration,
                                     _bubblesDuration);
            if (bubble) bubble->OverrideAmmo(static_cast<int32_t>(std::ceil(_bubblesDuration)));
        } else {
            // The meter is empty, so another selection is requested and both displays are set to
            // zero.
            santa.SelectWeapon();
            if (tree) tree->EffectPickedUp(PickupEffectType::Bubbles, _bubblesTotalDuration, 0.0f);
            if (bubble) bubble->OverrideAmmo(0);
        }
    } else {
        // Clearing the stamp makes the minimum holding time start over when the gun is next taken
        // up.
        _bubblesActiveSince = -1;
    }
    // Areas outlive the meter: each goes when its own time is up.
    std::erase_if(_bubbleAreaPositions, [&](const BubbleAreaPosition& entry) {
        if (entry.dissapearTime > now) return false;
        // The area's object is destroyed before its entry is dropped; the reference may already be
        // empty if the object went earlier.
        if (BubbleAreaScript* area = entry.bubbleArea.get()) santa.scene().destroy(area->object());
        return true;
    });
}

}  // namespace VELKT
