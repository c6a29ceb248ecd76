/*
 * Supplies the game camera with a start viewpoint and places the level's name on screen. The
 * portrait direction is turned into world space once on wake and again on start, and
 * GetCameraPosition then uses that stored vector each time it is asked. Enabling and disabling the
 * component switches Santa's spot and the help light along with it.
 */
#include "game/camera/StartCameraCompositionScript.h"

#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace VELKT {

void StartCameraCompositionScript::reflect(frost::Fields& f) {
    f("santaPosition", santaPosition)("helpLight", helpLight)("focalLength", focalLength)(
        "dofFocalLengthMultiplier", dofFocalLengthMultiplier);
    f("mapNameTextPositonTopLeftLandscape", mapNameTextPositonTopLeftLandscape)(
        "mapNameTextPositonTopBottomRightLandscape", mapNameTextPositonTopBottomRightLandscape)(
        "mapNameTextPositonPortrait", mapNameTextPositonPortrait)("mapNameTextHeightPortrait",
                                                                  mapNameTextHeightPortrait);
    f("portraitDirection", portraitDirection)("portraitDistance", portraitDistance)(
        "maxPortraitDistance", maxPortraitDistance);
}

// Also on wake: the game camera may ask for the viewpoint before this starts.
void StartCameraCompositionScript::awake() {
    TurnPortraitDirection();
}
void StartCameraCompositionScript::start() {
    TurnPortraitDirection();
}

void StartCameraCompositionScript::TurnPortraitDirection() {
    // The result is a snapshot: rotating this object after start moves the view's forward but not
    // the back-off direction, until this runs again.
    _normalizedPortraitDirection = object().rotation() * frost::normalized(portraitDirection);
}

void StartCameraCompositionScript::onEnable() {
    if (santaPosition && !santaPosition->activeSelf()) santaPosition->setActive(true);
    if (helpLight && !helpLight->activeSelf()) helpLight->setActive(true);
}

void StartCameraCompositionScript::onDisable() {
    if (santaPosition && santaPosition->activeSelf()) santaPosition->setActive(false);
    if (helpLight && helpLight->activeSelf()) helpLight->setActive(false);
}

frost::Vec3 StartCameraCompositionScript::GetCameraPosition() const {
    frost::DisplaySize screen = frost::Device::screenSize();
    // Zero on landscape, square or unknown screens, which cancels the back-off and leaves the
    // viewpoint at the object itself.
    float aspect = screen.width > 0 && screen.width < screen.height
                       ? static_cast<float>(screen.height) / static_cast<float>(screen.width)
                       : 0.0f;
    // With the defaults, a 1080 by 1920 screen backs off 1.78 * 0.1 = 0.178 units. The cap of 1.2
    // is reached only at a ratio of 12.
    return object().position() +
           _normalizedPortraitDirection * std::min(aspect * portraitDistance, maxPortraitDistance);
}

void StartCameraCompositionScript::SetMapTextPosition(frost::RectTransform& rect) const {
    frost::DisplaySize screen = frost::Device::screenSize();
    if (screen.width <= 0 || screen.height <= 0) return;
    if (screen.width < screen.height) {
        rect.setAnchorMin({0, mapNameTextPositonPortrait});
        rect.setAnchorMax({1, mapNameTextPositonPortrait});
        rect.setOffsetMin({0, 0});
        rect.setOffsetMax({0, 0});
        // Both anchors share one height on the screen and the offsets are zero, so the rectangle's
        // height has to come from here.
        rect.setSizeDelta({0, mapNameTextHeightPortrait});
    } else {
        // The two anchors are opposite corners of the text area, and zero offsets make the
        // rectangle fill it exactly.
        rect.setAnchorMin(mapNameTextPositonTopLeftLandscape);
        rect.setAnchorMax(mapNameTextPositonTopBottomRightLandscape);
        rect.setOffsetMin({0, 0});
        rect.setOffsetMax({0, 0});
    }
}

}  // namespace VELKT
