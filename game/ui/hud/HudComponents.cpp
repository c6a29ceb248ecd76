/*
 * Draws six small weapon icons in memory and registers the HUD components under their type names.
 * The one public function hands the icons to the engine's sprites first, then registers the
 * engine's UI components and the HUD's own. No state is kept here; the results live in the engine.
 */
#include "game/ui/hud/HudComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSprites.h"
#include "game/ui/hud/AmmoUIPanelScript.h"
#include "game/ui/hud/DayLightButtonScript.h"
#include "game/ui/hud/DayLightScrollBarScript.h"
#include "game/ui/hud/DayLightTextUIScript.h"
#include "game/ui/hud/EffectUIPanelScript.h"
#include "game/ui/hud/GameOverlay.h"
#include "game/ui/hud/LeaderboardEntryScript.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VELKT::UI {

namespace {

// A weapon icon of snowballs: white discs and rings on clear, smooth edges.
struct Shape {
    float x, y, radius, ring;  // ring 0: a filled disc
};

void AddIcon(const char* name, std::initializer_list<Shape> shapes) {
    constexpr int N = 64;
    // Every byte starts at 255, so the colour is white everywhere and the loop below only has to
    // write alpha.
    std::vector<uint8_t> rgba(N * N * 4, 255);
    for (int py = 0; py < N; ++py)
        for (int px = 0; px < N; ++px) {
            float cover = 0;
            for (const Shape& s : shapes) {
                // Distance from the pixel's centre to the disc's edge, negative inside.
                float d = std::hypot(px + 0.5f - s.x, py + 0.5f - s.y) - s.radius;
                // Folds the distance around the middle of the band, so radius 26 with ring 4
                // covers only 22 to 26 from the centre.
                if (s.ring > 0) d = std::fabs(d + s.ring / 2) - s.ring / 2;
                // The edge fades over one pixel: a centre right on it gets 0.5. The maximum merges
                // overlapping shapes without pushing alpha past 1.
                cover = std::max(cover, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
            rgba[(py * N + px) * 4 + 3] = static_cast<uint8_t>(cover * 255);
        }
    frost::UiSprites::add(name, N, N, rgba.data());
}

void AddWeaponIcons() {
    AddIcon("hud/pistol", {{32, 32, 16, 0}});
    AddIcon("hud/shotgun", {{20, 40, 10, 0}, {44, 40, 10, 0}, {32, 20, 10, 0}});
    AddIcon("hud/machinegun", {{10, 32, 7, 0}, {24, 32, 7, 0}, {38, 32, 7, 0}, {52, 32, 7, 0}});
    AddIcon("hud/sniper", {{32, 32, 26, 4}, {32, 32, 6, 0}});
    AddIcon("hud/flare", {{32, 40, 14, 0}, {32, 18, 8, 0}, {32, 6, 4, 0}});
    AddIcon("hud/bubble", {{28, 36, 20, 4}, {48, 16, 10, 3}});
}

}  // namespace

void RegisterHudComponents() {
    AddWeaponIcons();
    frost::registerUiComponents();
    frost::registerComponent<GameOverlay>("GameOverlay");
    frost::registerComponent<AmmoUIPanelScript>("AmmoUIPanelScript");
    frost::registerComponent<EffectUIPanelScript>("EffectUIPanelScript");
    frost::registerComponent<DayLightButtonScript>("DayLightButtonScript");
    frost::registerComponent<DayLightScrollBarScript>("DayLightScrollBarScript");
    frost::registerComponent<DayLightTextUIScript>("DayLightTextUIScript");
    frost::registerComponent<LeaderboardEntryScript>("LeaderboardEntryScript");
}

}  // namespace VELKT::UI
