/*
 * Runs the menu as a set of flags that are worked off frame by frame. Most handlers only set the
 * wanted panel, _closing or _startingGame; update then moves scale, panel fades, cover and
 * countdown towards them. A new game is started by the countdown in AnimateLoadingHider, and
 * another level is requested in StartLoad and advanced by StepLoad until its scene may take over.
 * LoadLevel leaves _autoStartNext for a later awake, which carries the wish to start across the
 * change of scene.
 */
#include "game/ui/menu/MenuScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManagementScript.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/menu/IUIHandleCancel.h"

#include <algorithm>

namespace VELKT::UI::Menu {

using frost::Time;
using frost::Vec2;
using frost::Vec3;

namespace {

// Both the capacity reserved in awake and the cap in RepairFocus, so filling the list there does
// not reallocate.
constexpr size_t SELECTABLE_BUFFER = 64;

LevelManagementScript* Level() {
    return LevelManagementScript::christmasTree.get();
}

bool Usable(const frost::Selectable* s) {
    return s && s->object().activeInHierarchy() && s->enabled() && s->isInteractable();
}

// Several callers pass the wanted state every frame; only a real change reaches setActive.
void SetActive(frost::Object* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}

}  // namespace

void MenuScript::reflect(frost::Fields& f) {
    f("inGamePauseButton", inGamePauseButton)("pointerBlockingUIElements",
                                              pointerBlockingUIElements);
    f("menuRect", menuRect)("canvasGroup", canvasGroup)("sizeFitter", sizeFitter);
    f("loadingHider", loadingHider)("loadingHiderImage", loadingHiderImage)("menus", menus);
    f("mapNameTextCanvasGroup", mapNameTextCanvasGroup)("mapNameText", mapNameText);
    f("levelScenes", levelScenes)("defaultLevelScene", defaultLevelScene);
}

// Creation.

void MenuScript::awake() {
    _instance = this;
    _current = this;
    _selectables.reserve(SELECTABLE_BUFFER);
    if (_firstStart) {
        // The session reads the settings file once per process before any scene
        // (so a headless run without menus has them too); the help comes first.
        _showHelpOnStart = true;
        _firstStart = false;
        _closing = false;
    } else {
        // The wish is taken and cleared together, so it counts for this scene and not for the one
        // after it.
        _startingGame = _autoStartNext;
        _autoStartNext = false;
        _closing = true;
    }
    _startTimer = 0;
    // start deactivates a hidden menu, so it must not be left waiting to start a game.
    if (stayHidden) _startingGame = false;
}

void MenuScript::start() {
    if (stayHidden) {
        if (loadingHider) {
            loadingHider->alpha = 0;
            SetActive(&loadingHider->object(), false);
        }
        if (mapNameTextCanvasGroup) SetActive(&mapNameTextCanvasGroup->object(), false);
        object().setActive(false);
        return;
    }
    if (canvasGroup) canvasGroup->alpha = 0;
    if (loadingHider) {
        loadingHider->alpha = 1;
        SetActive(&loadingHider->object(), true);
    }
    if (loadingHiderImage) loadingHiderImage->color = _hiderColor;
    if (mapNameTextCanvasGroup) mapNameTextCanvasGroup->alpha = 0;
    // If the level or its translated name is missing, the caption keeps the text it was set up
    // with.
    if (mapNameText) {
        LevelManagementScript* level = Level();
        std::optional<std::string> name;
        if (level &&
            LocalizationHelper::GetLocalizedString("PreloadedUI", level->levelNameLocaleKey, name))
            mapNameText->setText(*name);
    }
}

void MenuScript::onDestroy() {
    // The next scene's menu may already have put itself here in awake, so the pointer is cleared
    // only while it still names this one.
    if (_instance == this) _instance = nullptr;
    if (_current == this) _current = nullptr;
}

// Activation.

void MenuScript::onEnable() {
    if (canvasGroup) canvasGroup->alpha = 0;
    // A menu enabled with a start pending goes on closing; otherwise it opens.
    _closing = _startingGame;
    CheckGameOver();
    if (inGamePauseButton) inGamePauseButton->interactable = false;
    frost::EventSystem* events = frost::EventSystem::current();
    if (events) {
        // update hides the main panel's first entry while no game is going, so the focus has to
        // fall to the second one then.
        const std::vector<frost::Ref<frost::Selectable>>* order =
            menus.empty() ? nullptr : &menus[static_cast<size_t>(MenuPanel::Main)].focusOrder;
        if (order && !order->empty() && Usable((*order)[0].get()))
            events->setSelected((*order)[0].get());
        else if (order && order->size() > 1 && (*order)[1] && (*order)[1]->isInteractable())
            events->setSelected((*order)[1].get());
        events->cancelled = [this] { HandleCancel(); };
    }
}

void MenuScript::onDisable() {
    if (inGamePauseButton) inGamePauseButton->interactable = true;
    // The callback captured this, so it has to go before the menu is hidden or destroyed.
    if (frost::EventSystem* events = frost::EventSystem::current()) events->cancelled = nullptr;
}

bool MenuScript::IsMenuActive() const {
    return object().activeInHierarchy();
}

// Every frame while the menu is shown.

void MenuScript::update() {
    // Unscaled time makes the animation independent of the game's time scale. At 8 per second a
    // fade from 0 to 1 takes 0.125 s; the scale covers the diagonal from (0,0,0) to (1,1,1), about
    // 1.73, and takes about 0.22 s.
    float rate = 8.0f * Time::unscaledDeltaTime();
    if (menuRect) {
        frost::Object& column = menuRect->object();
        Vec3 scale = column.localScale(), goal = _closing ? Vec3(0.0f) : Vec3(1.0f);
        Vec3 step = goal - scale;
        float length = glm::length(step);
        // Snapping to the goal within the last step gives an exact zero scale, which the == test
        // at the end of update depends on, and avoids dividing by a zero length.
        column.setLocalScale(length <= rate || length == 0 ? goal : scale + step * (rate / length));
    }
    // One flag drives both input and fade, so the menu stops taking presses as soon as it begins
    // to disappear.
    bool interactable = !IsLoadingLevel() && !_startingGame && !_closing;
    if (canvasGroup) {
        if (canvasGroup->interactable != interactable) canvasGroup->interactable = interactable;
        canvasGroup->alpha =
            frost::moveTowards(canvasGroup->alpha, interactable ? 1.0f : 0.0f, rate);
    }
    if (!menus.empty() && !menus[0].focusOrder.empty() && menus[0].focusOrder[0]) {
        LevelManagementScript* level = Level();
        SetActive(&menus[0].focusOrder[0]->object(), level && level->IsGameGoing());
    }
    AnimateLoadingHider();
    ApplyOrientation();
    // Comes before StepPanels so that a finished game switches panels in this frame; RepairFocus
    // comes after it because it needs to know which panels are now active.
    CheckGameOver();
    StepPanels(rate);
    RepairFocus();
    if (_closing && menuRect && menuRect->object().localScale() == Vec3(0.0f))
        object().setActive(false);
}

void MenuScript::CheckGameOver() {
    LevelManagementScript* level = Level();
    // _gameOverShown acts as a latch: once the player has moved on to another panel, a level that
    // still reports game over does not pull the menu back.
    if (level && level->IsGameOver() && _menuPanel != MenuPanel::GameOver && !_gameOverShown) {
        _menuPanel = MenuPanel::GameOver;
        _gameOverShown = true;
    }
}

void MenuScript::ApplyOrientation() {
    if (!menuRect) return;
    frost::DisplaySize screen = frost::Device::screenSize();
    // A size of zero counts as landscape, and so does a square. For example, 1080 by 1920 is
    // portrait, 1920 by 1080 is not.
    bool portrait = screen.width > 0 && screen.height > 0 && screen.width < screen.height;
    if (_setForPortait == portrait) return;
    frost::RectTransform& column = *menuRect;
    if (portrait) {
        column.setAnchorMax({1, 1});
        column.setOffsetMax({-128, 0});
        if (sizeFitter) sizeFitter->setEnabled(true);
    } else {
        column.setAnchorMax({0, 1});
        if (sizeFitter) sizeFitter->setEnabled(false);
        // The horizontal offsets span 768 - 128 = 640, the width set again below; the height is
        // read back after the offsets so that it is kept.
        column.setOffsetMin({128, 64});
        column.setOffsetMax({768, -64});
        column.setSizeDelta({640, column.sizeDelta().y});
    }
    _setForPortait = portrait;
}

// Panels take turns rather than overlap. The wanted panel's alpha rises at once, but its object
// stays inactive until no other panel's object is active. Going from the main panel to another,
// the main one fades to 0 and is switched off, and only then does the new one appear, with the
// alpha it has gained meanwhile.
void MenuScript::StepPanels(float rate) {
    bool fitterOn = sizeFitter && sizeFitter->enabled();
    for (size_t j = 0; j < menus.size(); ++j) {
        frost::CanvasGroup* group = menus[j].canvasGroup.get();
        if (!group) continue;
        if (j == static_cast<size_t>(_menuPanel)) {
            // The panel's fitter copies the column's, which ApplyOrientation turns on for portrait
            // only.
            if (frost::ContentSizeFitter* fitter = menus[j].fitter.get())
                if (fitter->enabled() != fitterOn) fitter->setEnabled(fitterOn);
            if (group->alpha < 1) group->alpha = frost::moveTowards(group->alpha, 1.0f, rate);
        } else if (group->alpha > 0) {
            group->alpha = frost::moveTowards(group->alpha, 0.0f, rate);
        }
        // The loop runs in index order, so a panel listed after the outgoing one appears in the
        // same frame that one is switched off, and a panel listed before it appears one frame
        // later.
        SetActive(&group->object(),
                  group->alpha > 0 && AreAllOtherMenusAreDisabled(static_cast<int>(j)));
    }
}

bool MenuScript::AreAllOtherMenusAreDisabled(int menu) const {
    for (size_t j = 0; j < menus.size(); ++j)
        if (static_cast<int>(j) != menu && menus[j].canvasGroup &&
            menus[j].canvasGroup->object().activeSelf())
            return false;
    return true;
}

// Leaves a usable focus alone. Otherwise it tries the current panel's list in order, then active
// controls from anywhere; if nothing fits, the selection stays as it is.
void MenuScript::RepairFocus() {
    frost::EventSystem* events = frost::EventSystem::current();
    if (!events || Usable(events->selected())) return;
    size_t panel = static_cast<size_t>(_menuPanel);
    if (panel < menus.size())
        for (const frost::Ref<frost::Selectable>& s : menus[panel].focusOrder)
            if (Usable(s.get())) {
                events->setSelected(s.get());
                return;
            }
    _selectables.clear();
    for (frost::Selectable* s : frost::Selectable::all()) {
        // Bounds the search: with 100 active controls only the first 64 are considered, whether or
        // not they accept input.
        if (_selectables.size() == SELECTABLE_BUFFER) break;
        if (s->object().activeInHierarchy()) _selectables.push_back(s);
    }
    for (frost::Selectable* s : _selectables)
        if (s->isInteractable()) {
            events->setSelected(s);
            return;
        }
}

// Opening, pausing and continuing.

void MenuScript::Open(MenuPanel panel) {
    _menuPanel = panel;
    size_t i = static_cast<size_t>(panel);
    frost::EventSystem* events = frost::EventSystem::current();
    // The panel may still be inactive while the previous one fades; RepairFocus settles the focus
    // once its controls are shown.
    if (events && i < menus.size() && !menus[i].focusOrder.empty())
        events->setSelected(menus[i].focusOrder[0].get());
}

void MenuScript::Pause() {
    if (IsLoadingLevel() || _startingGame || stayHidden) return;
    _menuPanel = MenuPanel::Main;
    object().setActive(true);
    // Needed when the menu is still active and shrinking: onEnable does not run again in that
    // case, and this turns the animation round.
    _closing = false;
}

void MenuScript::Continue() {
    LevelManagementScript* level = Level();
    if (level && level->IsGameGoing() && !IsLoadingLevel()) _closing = true;
}

void MenuScript::PauseInput() {
    LevelManagementScript* level = Level();
    if (!level || !level->IsPaused()) {
        Pause();
        return;
    }
    // Escape is also the UI's cancel: when that just led back to the main
    // panel, the same press does not close the menu too.
    if (_menuPanel == MenuPanel::Main && _cancelFrame != Time::frameCount()) Continue();
}

void MenuScript::HandleCancel() {
    size_t panel = static_cast<size_t>(_menuPanel);
    // The open panel has the first say. Its components are asked in order and the first one that
    // consumes the cancel ends it; on the main panel an unconsumed cancel has no effect here.
    if (panel < menus.size() && menus[panel].canvasGroup)
        for (const auto& c : menus[panel].canvasGroup->object().components())
            if (auto* handler = dynamic_cast<IUIHandleCancel*>(c.get());
                handler && handler->HandleCancel())
                return;
    if (_menuPanel != MenuPanel::Main) {
        _cancelFrame = Time::frameCount();
        Open(MenuPanel::Main);
        PlayUISFX(UISFXType::Backward);
    }
}

void MenuScript::StartNewGame() {
    LevelManagementScript* level = Level();
    // The help has to be tested first. Help clears this flag, so when HelpOk calls back here the
    // request moves on to the start or the new-game panel instead of looping.
    if (_showHelpOnStart) {
        Help(true);
    } else if (level && level->CanGameGetStarted()) {
        // Nothing starts yet: the countdown in AnimateLoadingHider calls StartGame when its delay
        // has run out.
        _startingGame = true;
        _closing = true;
    } else {
        Open(MenuPanel::NewGame);
    }
}

void MenuScript::Help(bool startGameAfter) {
    _startGameAfterHelp = startGameAfter;
    _showHelpOnStart = false;
    Open(MenuPanel::Help);
}

void MenuScript::HelpOk() {
    // Taken and cleared before use, so a second confirmation does not start a game again.
    bool start = _startGameAfterHelp;
    _startGameAfterHelp = false;
    _menuPanel = MenuPanel::Main;
    if (start) StartNewGame();
}

void MenuScript::GameOverOk() {
    _autoStartNext = false;
    Open(MenuPanel::NewGame);
    _gameOverShown = true;
}

void MenuScript::Quit() {
    frost::Application::quit();
}

void MenuScript::PlayUISFX(UISFXType type) {
    if (type == UISFXType::Nothing) return;
    // A hook replaces the scene's own sounds completely.
    if (uiSoundHook) {
        uiSoundHook(type);
        return;
    }
    // The level scene's UI sounds, one object per kind under "Audio/UI".
    static constexpr const char* kNames[] = {"", "Audio/UI/Forward", "Audio/UI/Backward",
                                             "Audio/UI/Upgrade"};
    // The enum value is the index into kNames, so the two must keep the same order; the empty
    // first name belongs to Nothing, which has already returned. A missing object or audio source
    // means silence.
    if (frost::Object* sound = scene().find(kNames[static_cast<int>(type)]))
        if (auto* source = sound->getComponent<frost::AudioSource>()) source->play();
}

bool MenuScript::IsPointerOverUI(Vec2 pointerPosition) {
    if (pointerBlockingUIElements.empty()) return false;
    const frost::Object* hit = frost::UiSystem::of(scene()).raycast(pointerPosition);
    // Climbing through the parents makes a hit on a child count as well: a label inside a blocking
    // button leads up to the button.
    for (; hit; hit = hit->parent())
        for (const frost::Ref<frost::Object>& blocking : pointerBlockingUIElements)
            if (blocking.get() == hit && hit->activeInHierarchy()) return true;
    return false;
}

// Returns indices into levelScenes, not names. With three scenes of which the second does not
// exist the result is {0, 2}; without a sceneExists hook all three are offered.
std::vector<int> MenuScript::OfferedLevels() const {
    std::vector<int> offered;
    for (size_t i = 0; i < levelScenes.size(); ++i)
        if (!sceneExists || sceneExists(levelScenes[i])) offered.push_back(static_cast<int>(i));
    return offered;
}

// The cover and the countdown.

void MenuScript::AnimateLoadingHider() {
    float dt = Time::unscaledDeltaTime();
    LevelManagementScript* level = Level();
    if (level) {
        // The weight is capped at 1: a frame of 0.02 s blends by 0.04, while one of 0.5 s or
        // longer lands on the target without overshooting.
        _hiderColor = frost::lerp(_hiderColor, level->DayLightColor(), std::min(1.0f, 2.0f * dt));
        _hiderColor.a = 1;
        if (loadingHiderImage && loadingHiderImage->color != _hiderColor)
            loadingHiderImage->color = _hiderColor;
    }
    StepLoad();
    frost::CanvasGroup* caption = mapNameTextCanvasGroup.get();
    if (!IsLoadingLevel()) {
        if (loadingHider) {
            // The step is capped at 0.017, so one long frame cannot make the cover vanish at a
            // stroke; a full fade takes at least 59 frames.
            if (loadingHider->alpha != 0)
                loadingHider->alpha =
                    frost::moveTowards(loadingHider->alpha, 0.0f, std::min(dt, 0.017f));
            SetActive(&loadingHider->object(), loadingHider->alpha > 0);
        }
        if (_startingGame) {
            // The countdown waits until the cover has gone completely; with no cover it begins at
            // once.
            if (!loadingHider || loadingHider->alpha <= 0) _startTimer += dt;
            if (_startTimer >= AUTO_START_DELAY) {
                // StartGame is called only if the level says it can start. No level, a refusal or
                // a failed start all lead to loading another level instead.
                if (!level || !level->CanGameGetStarted() || !level->StartGame()) LoadNewLevel();
                _startingGame = false;
                _startTimer = 0;
            }
            if (caption) {
                if (caption->alpha != 1)
                    caption->alpha = frost::moveTowards(caption->alpha, 1.0f, dt);
                SetActive(&caption->object(), true);
            }
            // Skips the fade-out below, which would otherwise work against the caption during the
            // countdown.
            return;
        }
    }
    if (caption) {
        if (caption->alpha != 0) caption->alpha = frost::moveTowards(caption->alpha, 0.0f, dt);
        if (caption->alpha <= 0) SetActive(&caption->object(), false);
    }
}

// Loading another level.

void MenuScript::LoadLevel(int levelIndex) {
    if (IsLoadingLevel()) return;
    _autoStartNext = true;
    // An index outside the list selects the default scene: with three level scenes, both -1 and 3
    // do.
    bool inRange = levelIndex >= 0 && levelIndex < static_cast<int>(levelScenes.size());
    StartLoad(inRange ? levelScenes[static_cast<size_t>(levelIndex)] : defaultLevelScene);
}

// A random level among those that exist, so a level not built yet is never picked.
void MenuScript::LoadNewLevel() {
    if (IsLoadingLevel()) return;
    std::vector<int> offered = OfferedLevels();
    if (offered.empty()) return;
    // The random number is a position in offered, and the value found there is the index into
    // levelScenes; the two differ as soon as a level is missing.
    int pick =
        offered[static_cast<size_t>(frost::Random::range(0, static_cast<int>(offered.size())))];
    StartLoad(levelScenes[static_cast<size_t>(pick)]);
}

void MenuScript::StartLoad(const std::string& scene) {
    _levelToLoad = scene;
    // Without this hook existence is not checked; without the loading hook the load is null and is
    // turned down below.
    if (sceneExists && !sceneExists(scene)) return;
    std::shared_ptr<frost::SceneManager::AsyncLoad> load =
        loadSceneAsync ? loadSceneAsync(scene) : nullptr;
    // A load that cannot start changes nothing, not even the game under way.
    if (!load || load->failed()) return;
    LevelManagementScript* level = Level();
    if (level && level->IsGameGoing()) level->GameOverAndSaveLevelEnd(false);
    if (loadingHider) {
        loadingHider->alpha = 0;
        SetActive(&loadingHider->object(), true);
    }
    _forceLoadLevelTime = 0;
    // Holds the new scene back so that it does not take over before StepLoad allows it.
    load->allowSceneActivation = false;
    _sceneLoadOperation = std::move(load);
}

void MenuScript::StepLoad() {
    frost::SceneManager::AsyncLoad* load = _sceneLoadOperation.get();
    if (!load) return;
    if (load->failed()) {
        _sceneLoadOperation.reset();
        return;
    }
    if (load->isDone()) return;
    LevelManagementScript* level = Level();
    double now = Time::unscaledTime();
    if (loadingHider) {
        // With a level the cover follows its fog animation. Without one it follows the deadline,
        // if one is set: 2 s before it the alpha is 0, 1 s before it 0.5, and from the deadline on
        // 1.
        if (level)
            loadingHider->alpha = level->FogLoadingAnimationProgress();
        else if (_forceLoadLevelTime != 0)
            loadingHider->alpha =
                1.0f - frost::clamp01(static_cast<float>(_forceLoadLevelTime - now) * 0.5f);
        else
            loadingHider->alpha = 0;
    }
    if (load->progress() < 0.9f) return;
    // Without a level there is no animation to wait for. With one, the first pass only sets the
    // deadline; later passes let the scene in when the fog reaches 0.99 or the deadline has
    // passed, whichever is first. Zero means no deadline yet, which is why StartLoad resets it.
    if (!level)
        load->allowSceneActivation = true;
    else if (_forceLoadLevelTime == 0)
        _forceLoadLevelTime = now + FORCE_LOAD_LEVEL_TIME;
    else if (level->FogLoadingAnimationProgress() >= 0.99f || now >= _forceLoadLevelTime)
        load->allowSceneActivation = true;
}

}  // namespace VELKT::UI::Menu
