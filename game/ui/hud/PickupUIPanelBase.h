// A pop-up panel of the overlay's pickups column: fades in when created and,
// once told to, fades out over 1/8 s and removes itself. Runs on real time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace frost {
class CanvasGroup;
}

namespace VELKT::UI {

class PickupUIPanelBase : public frost::Component {
  public:
    static constexpr float UI_ANIMATION_TIME_SCALE = 8;

    frost::Ref<frost::CanvasGroup> canvasGroup;
    frost::Color baseTextColor = frost::Color::white();
    frost::Color increaseTextColor = frost::Color::white();
    frost::Color decreaseTextColor = frost::Color::white();

    void FadeOut() { _fadingOut = true; }
    void CancelFadeOut() { _fadingOut = false; }
    bool FadingOut() const { return _fadingOut; }

    void reflect(frost::Fields& f) override;
    void start() override { OnStart(); }
    void update() override { OnUpdate(); }

  protected:
    virtual void OnStart();
    virtual void OnUpdate();
    // 8 × the real frame time.
    static float Rate();

  private:
    bool _fadingOut = false;
};

}  // namespace VELKT::UI
