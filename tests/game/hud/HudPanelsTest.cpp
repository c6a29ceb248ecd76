// The pickups column: one ammunition panel per weapon and one effect panel per
// effect, their fades and self-removal, the countdown and the meter; and the
// day-light tint of buttons.
#include "tests/game/hud/OverlayFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ui/hud/AmmoUIPanelScript.h"
#include "game/ui/hud/DayLightButtonScript.h"
#include "game/ui/hud/EffectUIPanelScript.h"

namespace hud_test {
namespace {

class HudPanelsTest : public OverlayFixture {
  protected:
    size_t panelsInColumn() { return find("Overlay/Pickups").children().size(); }
};

TEST_F(HudPanelsTest, OnePanelPerWeaponThatShowsItsAmmunition) {
    frames(2);
    gun(WeaponType::ShotGun).OverrideAmmo(12);
    camera->ShowWeaponAmmoUI(WeaponType::ShotGun);
    camera->ShowWeaponAmmoUI(WeaponType::ShotGun);
    frame();
    camera->ShowWeaponAmmoUI(WeaponType::ShotGun);
    gun(WeaponType::Flare).OverrideAmmo(3);
    camera->ShowWeaponAmmoUI(WeaponType::Flare);
    frame();
    EXPECT_EQ(panelsInColumn(), 2u);
    AmmoUIPanelScript* flare = overlay->AmmoPanel(gun(WeaponType::Flare));
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->ammoText->text, "Flares: 3");
    EXPECT_EQ(flare->ammoText->color, overlay->scoreEarnedColor);  // rose from 0 on its first frame
    AmmoUIPanelScript* shotgun = overlay->AmmoPanel(gun(WeaponType::ShotGun));
    ASSERT_NE(shotgun, nullptr);
    Text& label = *shotgun->ammoText;
    EXPECT_EQ(label.text, "Shotgun: 12");
    frames(30);
    EXPECT_NEAR(shotgun->canvasGroup->alpha, 1.0f, 1e-4f);
    EXPECT_NEAR(label.color.r, level.dayLight.r, 0.01f);
    gun(WeaponType::ShotGun).OverrideAmmo(11);
    frame();
    EXPECT_EQ(label.text, "Shotgun: 11");
    EXPECT_EQ(label.color, overlay->presentLostColor);
    // Not held: normal weight and size; held: bold and larger.
    EXPECT_EQ(label.font, "ui");
    gun(WeaponType::ShotGun).object().setActive(true);
    frames(10);
    EXPECT_EQ(label.font, "uiBold");
    EXPECT_NEAR(label.object().localScale().x, 1.2f, 1e-4f);
}

TEST_F(HudPanelsTest, OutOfAmmunitionFadesAndRemovesThePanelUnlessRefilled) {
    frames(2);
    WeaponScript& sniper = gun(WeaponType::Sniper);
    sniper.OverrideAmmo(2);
    camera->ShowWeaponAmmoUI(WeaponType::Sniper);
    frames(20);
    AmmoUIPanelScript* panel = overlay->AmmoPanel(sniper);
    ASSERT_NE(panel, nullptr);
    sniper.OverrideAmmo(0);
    frames(4);
    EXPECT_TRUE(panel->FadingOut());
    EXPECT_GT(panel->canvasGroup->alpha, 0.0f);
    sniper.OverrideAmmo(5);  // picked up more before the fade ended
    camera->ShowWeaponAmmoUI(WeaponType::Sniper);
    frames(10);
    ASSERT_EQ(overlay->AmmoPanel(sniper), panel);
    EXPECT_FALSE(panel->FadingOut());
    EXPECT_NEAR(panel->canvasGroup->alpha, 1.0f, 1e-4f);
    sniper.OverrideAmmo(0);
    frames(10);  // 1/8 s of fade and the frame that removes it
    EXPECT_EQ(overlay->AmmoPanel(sniper), nullptr);
    EXPECT_EQ(panelsInColumn(), 0u);
    sniper.OverrideAmmo(4);
    camera->ShowWeaponAmmoUI(WeaponType::Sniper);  // a new panel after removal
    frames(2);
    EXPECT_NE(overlay->AmmoPanel(sniper), nullptr);
    EXPECT_EQ(panelsInColumn(), 1u);
}

TEST_F(HudPanelsTest, CountdownTargetsTheTimeLeftOnTheGameClockThenFades) {
    frames(2);
    camera->ShowPickupEffectUI(PickupEffectType::Sprint, 10);
    camera->ShowPickupEffectUI(PickupEffectType::Sprint, 10);
    frames(60 * 5);
    EXPECT_EQ(panelsInColumn(), 1u);
    EffectUIPanelScript* panel = overlay->EffectPanel(PickupEffectType::Sprint);
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->ProgressTarget(), 0.5f, 0.02f);
    EXPECT_NEAR(panel->progressSlider->value(), 0.5f, 0.03f);
    EXPECT_EQ(panel->iconImage->sprite, panel->sprintIcon);
    // The game clock stops in a pause, and so does the bar.
    Time::setTimeScale(0);
    frames(60);
    EXPECT_NEAR(panel->ProgressTarget(), 0.5f, 0.02f);
    Time::setTimeScale(1);
    frames(60 * 5 + 12);
    EXPECT_EQ(overlay->EffectPanel(PickupEffectType::Sprint), nullptr);
    EXPECT_EQ(panelsInColumn(), 0u);
}

TEST_F(HudPanelsTest, MeterPanelIsDrivenByCallsAndFlashesWhenRefilled) {
    frames(2);
    camera->ShowPickupEffectUI(PickupEffectType::Bubbles, 10, 5);
    frames(30);
    EffectUIPanelScript* panel = overlay->EffectPanel(PickupEffectType::Bubbles);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->startTime, -1);
    EXPECT_NEAR(panel->progressSlider->value(), 0.5f, 1e-4f);
    frames(60);
    EXPECT_NEAR(panel->progressSlider->value(), 0.5f, 1e-4f);  // no call, no change
    camera->ShowPickupEffectUI(PickupEffectType::Bubbles, 10, 9);
    frame();
    EXPECT_EQ(panel->progressBar->color, overlay->scoreEarnedColor);
    float climbed = panel->progressSlider->value();
    EXPECT_NEAR(climbed, 0.5f + 8.0f / 60.0f, 1e-3f);  // 8 units per second
    frames(5);
    EXPECT_NEAR(panel->progressSlider->value(), 0.9f, 1e-3f);
    camera->ShowPickupEffectUI(PickupEffectType::Bubbles, 10, 0);
    frames(20);
    EXPECT_EQ(overlay->EffectPanel(PickupEffectType::Bubbles), nullptr);
}

TEST_F(HudPanelsTest, ButtonsTakeTheDaylightBrighterWhenUsable) {
    Object& o = scene->createObject("Button");
    o.setActive(false);  // set up as a scene file does, then shown
    o.addComponent<RectTransform>();
    Image& image = o.addComponent<Image>();
    Button& button = o.addComponent<Button>();
    auto& tint = o.addComponent<DayLightButtonScript>();
    tint.button = button;
    level.dayLight = {0.8f, 0.6f, 0.4f, 1.0f};
    o.setActive(true);
    frame();
    EXPECT_NEAR(image.color.r, 1.0f, 1e-4f);
    EXPECT_NEAR(image.color.g, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);  // the opacity is `alpha`, not the daylight's
    button.interactable = false;
    frames(60);
    EXPECT_NEAR(image.color.r, 0.6f, 1e-3f);
    EXPECT_NEAR(image.color.b, 0.3f, 1e-3f);
    FakeLevel::active = nullptr;  // no level: white × k
    o.setActive(false);
    o.setActive(true);
    EXPECT_NEAR(image.color.r, 0.75f, 1e-4f);
    EXPECT_NEAR(image.color.g, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace hud_test
