// What the level, Santa and the session ask of the menu controller of the
// running scene: pausing, the countdown and loading that also pause, the
// per-frame step of the loading cover, and whether a pointer is over a UI
// element that keeps taps out of the level. The menu sets Current(); it is
// null in scenes without menus.
#pragma once

#include "engine/math/Math.h"

namespace VELKT {

class MenuControl {
  public:
    virtual ~MenuControl() = default;

    static MenuControl* Current() { return _current; }

    // Opens the main panel (ignored while loading or counting down).
    virtual void Pause() = 0;
    // Closes the menu when a game is going and nothing loads.
    virtual void Continue() = 0;
    // Santa's pause input: pauses a running game, continues from the main panel.
    virtual void PauseInput() = 0;
    // The loading cover's and the countdown's step; exactly once per frame.
    virtual void AnimateLoadingHider() = 0;
    virtual bool IsLoadingLevel() const = 0;
    virtual bool IsStartingGame() const = 0;
    // The menu object is active (shown or shrinking away).
    virtual bool IsMenuActive() const = 0;
    // Screen pixels, origin bottom-left.
    virtual bool IsPointerOverUI(frost::Vec2 pointerPosition) = 0;

  protected:
    static inline MenuControl* _current = nullptr;
};

}  // namespace VELKT
