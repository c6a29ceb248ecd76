// The day-light tint of scroll bars and texts, by day and at night, for usable
// and unusable controls; the real-time blend; the click sound of a button.
#include "tests/game/hud/OverlayFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ui/hud/DayLightButtonScript.h"
#include "game/ui/hud/DayLightScrollBarScript.h"
#include "game/ui/hud/DayLightTextUIScript.h"
#include "game/ui/menu/MenuScript.h"

#include <vector>

namespace hud_test {
namespace {

using VELKT::UI::Menu::MenuScript;
using VELKT::UI::Menu::UISFXType;

void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-3f) << what;
}

class DayLightTintTest : public OverlayFixture {
  protected:
    // A scroll bar (a slider with its track image) with a tinted label below
    // it, built inactive as a scene file does, then shown.
    void Build() {
        Object& bar = scene->createObject("Bar");
        bar.setActive(false);
        bar.addComponent<RectTransform>();
        barImage = &bar.addComponent<Image>();
        control = &bar.addComponent<Slider>();
        Object& track = scene->createObject("Track", &bar);
        track.addComponent<RectTransform>();
        trackImage = &track.addComponent<Image>();
        scrollTint = &bar.addComponent<DayLightScrollBarScript>();
        scrollTint->background = *trackImage;
        Object& label = scene->createObject("Label", &bar);
        label.addComponent<RectTransform>();
        labelText = &label.addComponent<Text>();
        textTint = &label.addComponent<DayLightTextUIScript>();
        bar.setActive(true);
        frame();
    }

    Image *barImage = nullptr, *trackImage = nullptr;
    Slider* control = nullptr;
    Text* labelText = nullptr;
    DayLightScrollBarScript* scrollTint = nullptr;
    DayLightTextUIScript* textTint = nullptr;
};

struct TintCase {
    const char* name;
    Color daylight;
    bool interactable;
};

TEST_F(DayLightTintTest, ScrollBarsAndTextsTakeTheDaylightByDayAndAtNight) {
    const TintCase cases[] = {
        {"day, usable", {1.0f, 0.95f, 0.85f, 1.0f}, true},
        {"day, disabled", {1.0f, 0.95f, 0.85f, 1.0f}, false},
        {"night, usable", {0.35f, 0.42f, 0.7f, 1.0f}, true},
        {"night, disabled", {0.35f, 0.42f, 0.7f, 1.0f}, false},
    };
    Build();
    EXPECT_EQ(textTint->Parent(), control) << "the nearest selectable above the text";
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        level.dayLight = c.daylight;
        control->interactable = c.interactable;
        // Shown again: the colour snaps to the target at once.
        control->object().setActive(false);
        control->object().setActive(true);
        float k = c.interactable ? 1.25f : 0.75f;
        Color bar(c.daylight.vec() * k);
        bar.a = 1;  // the bar's opacity is `alpha`
        ExpectColor(barImage->color, bar, "bar");
        Color track = bar;
        track.a = 0.25f;
        ExpectColor(trackImage->color, track, "track");
        // A text multiplies all four components: the opacity too.
        ExpectColor(labelText->color, Color(c.daylight.vec() * k), "text");
    }
}

TEST_F(DayLightTintTest, TheTintBlendsTowardANewDaylightOnRealTime) {
    Build();
    Color day = level.dayLight;
    level.dayLight = {0.2f, 0.3f, 0.6f, 1.0f};
    frame(0.05f);  // r = 8 × 0.05 = 0.4 of the way
    Color target(level.dayLight.vec() * 1.25f);
    Color expected = lerp(Color(day.vec() * 1.25f), target, 0.4f);
    EXPECT_NEAR(labelText->color.r, expected.r, 1e-3f);
    EXPECT_NEAR(barImage->color.b, expected.b, 1e-3f);
    frames(30, 0.05f);
    ExpectColor(labelText->color, target, "settled");
    // Settled, the images are no longer touched: a colour set by hand stays.
    barImage->color = Color::white();
    frame();
    EXPECT_EQ(barImage->color, Color::white());
}

TEST_F(DayLightTintTest, WithoutALevelEveryTintIsWhiteTimesK) {
    Build();
    FakeLevel::active = nullptr;
    control->interactable = false;
    control->object().setActive(false);
    control->object().setActive(true);
    ExpectColor(labelText->color, Color(0.75f, 0.75f, 0.75f, 0.75f), "text");
    ExpectColor(barImage->color, Color(0.75f, 0.75f, 0.75f, 1.0f), "bar");
    // A text with no control above it counts as usable.
    Object& loose = scene->createObject("Loose");
    loose.addComponent<RectTransform>();
    Text& text = loose.addComponent<Text>();
    loose.addComponent<DayLightTextUIScript>();
    ExpectColor(text.color, Color(1.25f, 1.25f, 1.25f, 1.25f), "loose text");
}

TEST_F(DayLightTintTest, AButtonClickPlaysItsSoundOnlyWhileTheTintIsActive) {
    std::vector<UISFXType> played;
    MenuScript::uiSoundHook = [&played](UISFXType t) { played.push_back(t); };
    // The menu controller the sound goes through, hidden as tools keep it.
    bool wasHidden = MenuScript::stayHidden;
    bool firstStart = MenuScript::_firstStart;
    MenuScript::stayHidden = true;
    Object& menuObject = scene->createObject("Menu");
    menuObject.addComponent<MenuScript>();
    ASSERT_NE(MenuScript::Instance(), nullptr);
    Object& o = scene->createObject("Back");
    o.setActive(false);
    o.addComponent<RectTransform>();
    Image& image = o.addComponent<Image>();
    Button& button = o.addComponent<Button>();
    auto& tint = o.addComponent<DayLightButtonScript>();  // `button` empty: its own
    tint.uiSFX = UISFXType::Backward;
    level.dayLight = {0.5f, 0.5f, 1.0f, 1.0f};
    o.setActive(true);
    frame();
    EXPECT_NEAR(image.color.b, 1.25f, 1e-4f) << "the selectable on its own object is the control";
    button.press();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], UISFXType::Backward);
    // A click that hides the button still sounds: the listeners are taken at the click.
    button.clicked = [&o](Button&) { o.setActive(false); };
    button.press();
    EXPECT_EQ(played.size(), 2u);
    button.clicked = nullptr;
    button.press();  // hidden: not interactable, nothing
    tint.setEnabled(false);
    o.setActive(true);
    button.press();
    EXPECT_EQ(played.size(), 2u) << "no tint behaviour, no sound";
    tint.setEnabled(true);
    tint.uiSFX = UISFXType::Nothing;
    o.setActive(false);
    o.setActive(true);
    button.press();
    EXPECT_EQ(played.size(), 2u) << "Nothing connects nothing";
    FakeLevel::active = nullptr;
    tint.uiSFX = UISFXType::Forward;
    o.setActive(false);
    o.setActive(true);
    button.press();
    EXPECT_EQ(played.size(), 2u) << "without a level controller";
    MenuScript::uiSoundHook = nullptr;
    MenuScript::stayHidden = wasHidden;
    MenuScript::_firstStart = firstStart;
}

}  // namespace
}  // namespace hud_test
