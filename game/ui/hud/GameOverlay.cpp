/*
 * Runs the in-game overlay from the camera it is handed. OverlayUpdate fades the canvas in or out
 * on real time and, while a level runs unpaused, passes the daylight colour and a common step
 * through the top bar, battery, pickup panels, weapon icon, swipe stick, hints and record notices.
 * These parts compare the game's values with the last ones shown and touch text or sprites mainly
 * on a difference. Pickup panels are cloned from templates on request and kept in maps by weapon
 * or effect; they remove themselves, and their dead entries are swept out on the next update.
 */
#include "game/ui/hud/GameOverlay.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/GameCameraScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/VectorHelpers.h"
#include "game/santa/WeaponScript.h"
#include "game/shared/LevelContext.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/hud/AmmoUIPanelScript.h"
#include "game/ui/hud/DayLightButtonScript.h"
#include "game/ui/hud/EffectUIPanelScript.h"
#include "game/ui/hud/LeaderboardEntryScript.h"
#include "game/ui/hud/OverlayRules.h"

#include <chrono>
#include <cmath>

namespace VELKT::UI {

using frost::Color;
using frost::Time;
using frost::Vec2;
using frost::Vec3;

namespace {

frost::RectTransform* RectOf(const frost::Component* c) {
    return c ? c->object().getComponent<frost::RectTransform>() : nullptr;
}

// Skips the call when the state already matches, so the per-frame callers switch an object only on
// a real change.
void SetActive(frost::Object* o, bool active) {
    if (o && o->activeSelf() != active) o->setActive(active);
}

// The pulse relaxes back to the text's normal size.
void Relax(frost::RectTransform* rect, float m) {
    if (!rect) return;
    frost::Object& o = rect->object();
    Vec3 scale = frost::moveTowards(o.localScale(), Vec3(1.0f), frost::clamp01(m));
    if (scale != o.localScale()) o.setLocalScale(scale);
}

void SetColor(frost::Graphic* g, Color c) {
    if (g && g->color != c) g->color = c;
}

}  // namespace

void GameOverlay::reflect(frost::Fields& f) {
    f("canvasGroup", canvasGroup)("scoreText", scoreText)("presentsText", presentsText)(
        "gameTimeText", gameTimeText);
    f("batteryIcon", batteryIcon)("batterySprites", batterySprites)(
        "currentWeaponIcon", currentWeaponIcon)("weaponIcons", weaponIcons);
    f("swipeOriginImage", swipeOriginImage)("swipeOffsetImage", swipeOffsetImage)(
        "swipeOriginRect", swipeOriginRect)("swipeOffsetRect", swipeOffsetRect);
    f("pickupsPanel", pickupsPanel)("ammoPanelTemplate", ammoPanelTemplate)("effectPanelTemplate",
                                                                            effectPanelTemplate);
    f("hitsBackground", hitsBackground)("moveHintText", moveHintText)(
        "pickupsHintText", pickupsHintText)("presentsHintText", presentsHintText);
    f("beatenLeaderboardEntry", beatenLeaderboardEntry)(
        "beatenLeaderboardEntryCanvasGroup", beatenLeaderboardEntryCanvasGroup)("beatenCaptionText",
                                                                                beatenCaptionText);
    f("baseTextColor", baseTextColor)("scoreEarnedColor", scoreEarnedColor)(
        "presentLostColor", presentLostColor)("textNotificationScale", textNotificationScale);
}

void GameOverlay::awake() {
    if (frost::RectTransform* r = RectOf(scoreText.get())) _scoreTextRect = *r;
    if (frost::RectTransform* r = RectOf(presentsText.get())) _presentsTextRect = *r;
    // Both stick images start transparent and inactive, so the first swipe fades them in from 0.
    for (DayLightButtonScript* swipe : {swipeOriginImage.get(), swipeOffsetImage.get()}) {
        if (!swipe) continue;
        swipe->alpha = 0;
        swipe->object().setActive(false);
    }
}

void GameOverlay::OverlayStart(GameCameraScript& camera) {
    // Index and sprite are set together because WeaponIcon() compares only the index and would not
    // correct a sprite that disagrees with it.
    currentWeaponIconIndex = 0;
    if (frost::Image* icon = currentWeaponIcon.get(); icon && !weaponIcons.empty())
        icon->sprite = weaponIcons[0];
    // A tap on the weapon icon swaps weapons, as the swap key does.
    if (frost::Image* icon = currentWeaponIcon.get())
        if (auto* button = icon->object().getComponentInParent<frost::Button>()) {
            // The listener keeps its own reference to Santa instead of the camera parameter, and
            // tests the level when the tap comes, not when it is connected. Taps during a pause or
            // outside a running game do nothing.
            frost::Ref<SantaControlScript> santa = camera.santa;
            button->clicked = [santa](frost::Button&) {
                LevelContext* tree = LevelContext::Current();
                if (santa && tree && tree->IsGameGoing() && !tree->IsPaused())
                    santa->SwapWeapon(true);
            };
        }
}

void GameOverlay::OverlayUpdate(GameCameraScript& camera) {
    // The step for one frame comes from real time, so the overlay can still fade out while the
    // game is paused or in slow motion.
    float m = UI_ANIMATION_TIME_SCALE * static_cast<float>(Time::unscaledDeltaTime());
    frost::CanvasGroup* group = canvasGroup.get();
    LevelContext* tree = LevelContext::Current();
    // Returning here freezes the counters and notices during a pause. It also guarantees a current
    // level to the methods below, some of which dereference it without a test.
    if (!tree || tree->IsPaused()) {
        if (group) {
            group->alpha = frost::moveTowards(group->alpha, 0.0f, m);
            // Hidden, it must not catch the taps meant for the menu over it.
            group->interactable = group->blocksRaycasts = false;
        }
        return;
    }
    if (group) {
        group->alpha = frost::moveTowards(group->alpha, 1.0f, m);
        group->interactable = group->blocksRaycasts = true;
    }
    Color c = tree->DayLightColor();
    TopBar(c, m);
    Battery(c, m);
    Panels(c);
    WeaponIcon(camera);
    SwipeStick(camera, m);
    Hints();
    BeatenRecords(camera, m);
}

// Needs a current level. Colours and scales relax first and changes are detected afterwards, so a
// new flash is seen at full strength for one frame.
void GameOverlay::TopBar(Color c, float m) {
    LevelContext& tree = *LevelContext::Current();
    frost::Text* score = scoreText.get();
    frost::Text* presents = presentsText.get();
    frost::Text* gameTime = gameTimeText.get();
    if (score) SetColor(score, frost::lerp(score->color, c, m));
    Relax(_scoreTextRect.get(), m);
    // A quarter of the score's step, so the colour of a lost present lingers longer than that of
    // an earned point.
    if (presents) SetColor(presents, frost::lerp(presents->color, c, m / 4));
    Relax(_presentsTextRect.get(), m);
    if (gameTime) SetColor(gameTime, frost::lerp(gameTime->color, c, m / 4));

    int s = tree.Score();
    float shown = OverlayRules::StepScore(_scoreOnUI, s, m);
    if (shown != _scoreOnUI) {
        _scoreOnUI = shown;
        // The shown score is fractional and rounded up for display. With a real score of 15, a
        // shown 10.4 reads 11 and flashes; a shown 14.2 already reads 15 and does not. The
        // highlight therefore holds while the number climbs and relaxes after it arrives. A
        // falling score never flashes.
        if (static_cast<int>(std::ceil(_scoreOnUI)) < s) {
            if (score) score->color = scoreEarnedColor;
            if (frost::RectTransform* r = _scoreTextRect.get())
                r->object().setLocalScale(Vec3(textNotificationScale));
        }
    }
    // Also when the number settled while a lookup failed: it is tried again each frame.
    int n = static_cast<int>(std::ceil(_scoreOnUI));
    if (n != _scoreIntOnUI) {
        _scoreLocalizationParameters[0] = frost::FormatArg(n);
        if (LocalizationHelper::GetLocalizedStringParamsOptimized(_preloadedUILocalization,
                                                                  _scoreLocalization, _localized,
                                                                  _scoreLocalizationParameters)) {
            if (score) score->text = *_localized;
            _scoreIntOnUI = n;
        }
    }

    int p = tree.PresentCount();
    if (p != _presentsOnUI) {
        // Only a loss is highlighted; a higher count just rewrites the text.
        if (p < _presentsOnUI) {
            if (presents) presents->color = presentLostColor;
            if (frost::RectTransform* r = _presentsTextRect.get())
                r->object().setLocalScale(Vec3(textNotificationScale));
        }
        _presentsOnUI = p;
        _presentsLocalizationParameters[0] = frost::FormatArg(p);
        if (LocalizationHelper::GetLocalizedStringParamsOptimized(
                _preloadedUILocalization, _presentsLocalization, _localized,
                _presentsLocalizationParameters) &&
            presents)
            presents->text = *_localized;
    }

    // Whole seconds, so 59.9 still shows 59 and the text is looked up at most once for each
    // displayed second. BeatenRecords() compares with this same value, which is why the top bar is
    // updated before it.
    int g = static_cast<int>(std::floor(tree.GameTime()));
    if (g != _gameTimeOnUI) {
        _gameTimeOnUI = g;
        _gameTimeLocalizationParameters[0] = frost::FormatArg(std::chrono::seconds(g));
        if (LocalizationHelper::GetLocalizedStringParamsOptimized(
                _preloadedUILocalization, _gameTimeLocalization, _localized,
                _gameTimeLocalizationParameters) &&
            gameTime)
            gameTime->text = *_localized;
    }
}

void GameOverlay::Battery(Color c, float m) {
    frost::Image* icon = batteryIcon.get();
    if (!icon) return;
    double now = Time::unscaledTime();
    // The battery is read at intervals of BATTERY_CHECK_INTERVAL in real time, while the blink and
    // the colour blend below run between readings.
    if (now >= _nextBatteryCheckTime) {
        _nextBatteryCheckTime = now + BATTERY_CHECK_INTERVAL;
        // A batterySource, when set, replaces the device's own reading.
        BatteryReading reading = batterySource ? batterySource()
                                               : BatteryReading{frost::Device::batteryStatus(),
                                                                frost::Device::batteryLevel()};
        OverlayRules::Battery b = OverlayRules::ReadBattery(reading.status, reading.charge);
        _batteryStatus = static_cast<int>(reading.status);
        SetActive(&icon->object(), b.visible);
        // A change in either direction flashes the icon. A level beyond the end of the sprite list
        // keeps the previous sprite.
        if (b.visible && b.level != _batteryLevel) {
            icon->color = presentLostColor;
            if (b.level < static_cast<int>(batterySprites.size()))
                icon->sprite = batterySprites[b.level];
        }
        // Hiding the icon resets the level to 0, so when it returns with another level that counts
        // as a change and the sprite is set again.
        _batteryLevel = b.visible ? b.level : 0;
    }
    // Tested after the reading, so a hidden icon can still be brought back by a later check.
    if (!icon->object().activeSelf()) return;
    bool red = false;
    // The next blink time moves only when a warning is given, so a battery that becomes low blinks
    // at once and then once per second.
    if (now >= _nextBatteryBlinkTime && OverlayRules::BatteryWarning(_batteryLevel, red)) {
        _nextBatteryBlinkTime = now + 1;
        icon->color = red ? presentLostColor : Color(1.0f, 0.85f, 0.2f, 1.0f);
    }
    SetColor(icon, frost::lerp(icon->color, c, m));
}

namespace {

// Gives every live panel the text colour; panels that removed themselves leave the map.
template <class Map>
void Retint(Map& panels, Color c) {
    for (auto it = panels.begin(); it != panels.end();) {
        if (auto* panel = it->second.get()) {
            panel->baseTextColor = c;
            ++it;
        } else {
            // Erasing invalidates the iterator, so the loop continues from the one erase() returns
            // and increments only for live panels.
            it = panels.erase(it);
        }
    }
}

}  // namespace

// The panels blend toward baseTextColor themselves; handing it over on each update lets them
// follow the changing daylight.
void GameOverlay::Panels(Color c) {
    Retint(_ammoUIPanels, c);
    Retint(_effectUIPanels, c);
}

void GameOverlay::WeaponIcon(GameCameraScript& camera) {
    frost::Image* icon = currentWeaponIcon.get();
    if (!icon) return;
    SantaControlScript* santa = camera.santa.get();
    SetActive(&icon->object(), santa != nullptr);
    if (!santa) return;
    int active = static_cast<int>(santa->ActiveWeapon());
    // A weapon without an icon in the list leaves sprite and index as they are, which also keeps
    // the array access in range.
    if (active != currentWeaponIconIndex && active >= 0 &&
        active < static_cast<int>(weaponIcons.size())) {
        currentWeaponIconIndex = active;
        icon->sprite = weaponIcons[active];
    }
}

// Fades the stick in while Santa reports a swipe and out otherwise. Only `alpha` is set here; the
// day-light scripts on the images turn it into their colour. The origin's value drives both images
// so that they stay in step.
void GameOverlay::SwipeStick(GameCameraScript& camera, float m) {
    DayLightButtonScript* origin = swipeOriginImage.get();
    DayLightButtonScript* offset = swipeOffsetImage.get();
    if (!origin || !offset) return;
    SantaControlScript* santa = camera.santa.get();
    frost::DisplaySize screen = frost::Device::screenSize();
    // The size test protects the divisions by screen width and height in `place`.
    if (santa && santa->SwipeInputUI && screen.width > 0 && screen.height > 0) {
        origin->alpha = frost::moveTowards(origin->alpha, 1.0f, m);
        offset->alpha = origin->alpha;
        bool landscape = screen.width >= screen.height;
        // The canvas the stick lies in, centred on the screen; the reference size
        // when it cannot tell (it differs from the screen's shape off 16:9).
        auto place = [&](frost::RectTransform* rect, Vec2 point) {
            if (!rect) return;
            Vec2 canvas = rect->parentRect().size;
            float w = canvas.x > 0 ? canvas.x : (landscape ? 1920.0f : 1080.0f);
            float h = canvas.y > 0 ? canvas.y : (landscape ? 1080.0f : 1920.0f);
            Vec2 size = rect->rect().size;
            // Scales the screen point to the canvas, moves the origin to the centre and shifts by
            // half the image so the point falls on its middle. On a 1920 × 1080 canvas and a 960 ×
            // 540 screen, the point (240, 135) with a 100 × 100 image gives left 480 - 960 - 50 =
            // -530 and top 270 - 540 + 50 = -220.
            VectorHelpers::SetLeftTopPosition(*rect,
                                              {w * point.x / screen.width - w / 2 - size.x / 2,
                                               h * point.y / screen.height - h / 2 + size.y / 2});
        };
        place(swipeOriginRect.get(), santa->SwipeInputUI->origin);
        place(swipeOffsetRect.get(), santa->SwipeInputUI->offset);
        // Activated only after opacity and position are set, because the day-light script takes
        // its colour on activation, including the alpha it has at that moment.
        SetActive(&origin->object(), true);
        SetActive(&offset->object(), true);
    } else {
        origin->alpha = frost::moveTowards(origin->alpha, 0.0f, m);
        offset->alpha = origin->alpha;
        // The images stay active until fully transparent, so that the fade-out can be seen at the
        // last swipe position.
        if (origin->alpha <= 0) {
            SetActive(&origin->object(), false);
            SetActive(&offset->object(), false);
        }
    }
}

void GameOverlay::Hints() {
    LevelContext& tree = *LevelContext::Current();
    const std::array<bool, 3> shown{tree.MoveHintShown(), tree.PickupsHintShown(),
                                    tree.PresentsHintShown()};
    const std::array<frost::Text*, 3> texts{moveHintText.get(), pickupsHintText.get(),
                                            presentsHintText.get()};
    // The states, texts, keys and _hintShown share one order: move, pickups, presents. A new hint
    // needs its place in all of them.
    static constexpr std::array<const char*, 3> keys{"HINT_MOVE", "HINT_PICKUPS", "HINT_PRESENTS"};
    bool any = false;
    for (size_t i = 0; i < texts.size(); ++i) {
        // A hint without a text element is passed over and does not bring up the background
        // either.
        if (!texts[i]) continue;
        // The caption is looked up when the hint appears, so it follows a language change.
        if (shown[i] && !_hintShown[i])
            texts[i]->text = LocalizationHelper::GetLocalizedString(_preloadedUILocalization,
                                                                    keys[i], texts[i]->text);
        _hintShown[i] = shown[i];
        SetActive(&texts[i]->object(), shown[i]);
        any = any || shown[i];
    }
    SetActive(hitsBackground.get(), any);
}

// Shows a notice when the player passes the front entry of the score or time list. The fade-out
// time serves both as the end of the display and as the sign that a notice is still up.
void GameOverlay::BeatenRecords(GameCameraScript& camera, float m) {
    double now = Time::unscaledTime();
    if (frost::CanvasGroup* group = beatenLeaderboardEntryCanvasGroup.get()) {
        if (now <= _beatenPanelFadeOutTime) {
            SetActive(&group->object(), true);
            group->alpha = frost::moveTowards(group->alpha, 1.0f, m);
        } else if (group->object().activeSelf()) {
            group->alpha = frost::moveTowards(group->alpha, 0.0f, m);
            // Deactivated only at zero opacity; the next notice activates the panel again and
            // fades it in from there.
            if (group->alpha <= 0) group->object().setActive(false);
        }
    }
    LevelContext& tree = *LevelContext::Current();
    auto announce = [&](const Services::UserHighScore& entry) {
        if (now <= _beatenPanelFadeOutTime)
            return;  // still showing the last one: this one is dropped
        if (LeaderboardEntryScript* view = beatenLeaderboardEntry.get()) view->Refresh(entry);
        if (frost::Text* caption = beatenCaptionText.get())
            caption->text = LocalizationHelper::GetLocalizedString(_preloadedUILocalization,
                                                                   "RECORD_BEATEN", caption->text);
        _beatenPanelFadeOutTime = now + BEATEN_PANEL_TIME;
    };
    if (camera.ScoresToBeat && !camera.ScoresToBeat->empty()) {
        const Services::UserHighScore& first = camera.ScoresToBeat->front();
        // Only the front entry is tested, at most one per frame, so a higher entry in front holds
        // back those behind it. An equal score does not beat it, and an entry without a score
        // counts as 0.
        if (first.Scores.value_or(0) < tree.Score()) {
            // Copied before pop_front(), which destroys the element `first` refers to.
            Services::UserHighScore entry = first;
            camera.ScoresToBeat->pop_front();
            announce(entry);
        }
    }
    if (camera.TimesToBeat && !camera.TimesToBeat->empty()) {
        const Services::UserHighScore& first = camera.TimesToBeat->front();
        double seconds = first.Time ? std::chrono::duration<double>(*first.Time).count() : 0.0;
        // Compared with the displayed whole seconds: an entry of 90 or 90.5 seconds is beaten when
        // the clock shows 91. If a score was announced in this same frame, the time entry still
        // leaves the list but is not shown.
        if (seconds < _gameTimeOnUI) {
            Services::UserHighScore entry = first;
            camera.TimesToBeat->pop_front();
            announce(entry);
        }
    }
}

// Gives a new panel its starting colours; Panels() keeps only the base colour current afterwards.
// Gains and losses use the same colours as the top bar.
void GameOverlay::PanelColors(PickupUIPanelBase& panel) const {
    LevelContext* tree = LevelContext::Current();
    panel.baseTextColor = tree ? tree->DayLightColor() : baseTextColor;
    panel.increaseTextColor = scoreEarnedColor;
    panel.decreaseTextColor = presentLostColor;
}

AmmoUIPanelScript* GameOverlay::AmmoPanel(const WeaponScript& weapon) const {
    auto it = _ammoUIPanels.find(&weapon);
    AmmoUIPanelScript* panel = it == _ammoUIPanels.end() ? nullptr : it->second.get();
    // The map key is a bare address, which a later weapon could reuse after the first is
    // destroyed. The panel's own reference must therefore name this very weapon too.
    return panel && panel->weapon.get() == &weapon ? panel : nullptr;
}

EffectUIPanelScript* GameOverlay::EffectPanel(PickupEffectType effect) const {
    auto it = _effectUIPanels.find(effect);
    return it == _effectUIPanels.end() ? nullptr : it->second.get();
}

size_t GameOverlay::LivePanelCount() const {
    size_t n = 0;
    // Entries are tested one by one because panels that are gone stay in the maps until the next
    // Retint().
    for (auto& [weapon, panel] : _ammoUIPanels) n += panel ? 1 : 0;
    for (auto& [effect, panel] : _effectUIPanels) n += panel ? 1 : 0;
    return n;
}

// Keeps one panel per weapon: a live one only has its fade cancelled, otherwise the template is
// cloned into the pickups panel. Without Santa, the weapon or a template nothing happens.
void GameOverlay::ShowWeaponAmmoUI(GameCameraScript& camera, WeaponType type) {
    SantaControlScript* santa = camera.santa.get();
    WeaponScript* weapon = santa ? santa->Gun(type) : nullptr;
    if (!weapon) return;
    if (AmmoUIPanelScript* panel = AmmoPanel(*weapon)) {
        panel->CancelFadeOut();
        return;
    }
    frost::Object* original = ammoPanelTemplate.get();
    if (!original) return;
    frost::Object& clone = scene().instantiate(*original, pickupsPanel.get());
    // The clone is switched on explicitly, so the template itself can stay inactive in the scene.
    clone.setActive(true);
    auto* panel = clone.getComponent<AmmoUIPanelScript>();
    if (!panel) return;
    PanelColors(*panel);
    panel->weapon = *weapon;
    // Assigning through the key also replaces an entry whose panel has already gone.
    _ammoUIPanels[weapon] = *panel;
}

EffectUIPanelScript* GameOverlay::CreateEffectPanel(PickupEffectType effect) {
    frost::Object* original = effectPanelTemplate.get();
    if (!original) return nullptr;
    frost::Object& clone = scene().instantiate(*original, pickupsPanel.get());
    clone.setActive(true);
    auto* panel = clone.getComponent<EffectUIPanelScript>();
    if (!panel) return nullptr;
    PanelColors(*panel);
    // The type has to be in place before the panel's OnStart, which chooses the icon by it.
    panel->effectType = effect;
    _effectUIPanels[effect] = *panel;
    return panel;
}

void GameOverlay::ShowPickupEffectUI(PickupEffectType effect, float duration) {
    EffectUIPanelScript* panel = EffectPanel(effect);
    if (panel)
        panel->CancelFadeOut();
    else if (!(panel = CreateEffectPanel(effect)))
        return;
    // Zero selects the timed branch of ProgressTarget(). Called at game time 30 with a duration of
    // 5, the bar heads for 1 - 2/5 = 0.6 at time 32. A repeated pickup restarts from the current
    // time, which lifts the target and makes the bar flash.
    panel->totalTime = 0;
    panel->startTime = static_cast<float>(Time::time());
    panel->duration = duration;
}

void GameOverlay::ShowPickupEffectUI(PickupEffectType effect, float totalTime, float timeLeft) {
    EffectUIPanelScript* panel = EffectPanel(effect);
    if (panel) {
        panel->CancelFadeOut();
    } else if (!(panel = CreateEffectPanel(effect))) {
        return;
    } else {
        panel->totalTime = totalTime;
    }
    panel->startTime = -1;
    panel->duration = timeLeft;
}

}  // namespace VELKT::UI
