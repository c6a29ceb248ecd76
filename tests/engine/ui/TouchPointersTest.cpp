// Fingers from SDL through the window host's translator reach the UI as
// pointers of their own: a second finger presses a control while the first
// one holds, two fingers press two controls at once, and the primary touch
// still works through the named actions.
#include "UiRig.h"

#include "engine/app/SdlInput.h"
#include "engine/ui/UiCallbacks.h"

#include <SDL.h>

#include <memory>

namespace frost::test {
namespace {

class TouchPointers : public UiRig {
  protected:
    void SetUp() override {
        UiRig::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        translator = std::make_unique<SdlInput>(InputSystem::main());
        events = &scene.createObject("EventSystem").addComponent<EventSystem>();
        UiCallbacks::clear();
        UiCallbacks::add("Test.Clicked",
                         [this](const UiCallArgs& a) { clicks.push_back(a.argument); });
        for (auto [name, x] : {std::pair{"left", -400.0f}, std::pair{"right", 400.0f}}) {
            Object& o = box(name, {x, 0}, {300, 200}).object();
            o.addComponent<Image>();
            o.addComponent<Button>().onClick.push_back({"Test.Clicked", {}, name});
        }
        frame();
    }
    void TearDown() override {
        UiCallbacks::clear();
        translator.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        UiRig::TearDown();
    }

    // An SDL finger event at a screen pixel (origin bottom-left), as the window
    // host hands it over, then a frame.
    void finger(Uint32 type, SDL_FingerID id, Vec2 pixel) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixel.x / screen.x;
        e.tfinger.y = 1.0f - pixel.y / screen.y;
        translator->handle(e, surface);
        frame();
    }

    const Vec2 left{560, 540}, right{1360, 540}, empty{100, 1000};
    SdlInput::Surface surface{1920, 1080, 1920, 1080};
    std::unique_ptr<SdlInput> translator;
    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(TouchPointers, ASecondFingerPressesAControlWhileTheFirstHolds) {
    finger(SDL_FINGERDOWN, 1, empty);
    ASSERT_TRUE(InputSystem::main().devices().touchActive()) << "the first finger is the primary";
    finger(SDL_FINGERDOWN, 2, right);
    EXPECT_TRUE(events->IsPointerOverUI(2));
    finger(SDL_FINGERUP, 2, right);
    EXPECT_EQ(clicks, std::vector<std::string>{"right"});
    finger(SDL_FINGERUP, 1, empty);
    EXPECT_EQ(clicks, std::vector<std::string>{"right"}) << "the first finger pressed nothing";
}

TEST_F(TouchPointers, TwoFingersPressTwoControlsAtOnce) {
    finger(SDL_FINGERDOWN, 1, empty);
    finger(SDL_FINGERDOWN, 2, left);
    finger(SDL_FINGERDOWN, 3, right);
    finger(SDL_FINGERUP, 3, right);
    finger(SDL_FINGERUP, 2, left);
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
}

TEST_F(TouchPointers, AFingerThatSlidesOffItsControlDoesNotClickIt) {
    finger(SDL_FINGERDOWN, 1, empty);
    finger(SDL_FINGERDOWN, 2, left);
    finger(SDL_FINGERMOTION, 2, empty + Vec2(0, -400));
    finger(SDL_FINGERUP, 2, empty + Vec2(0, -400));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(events->IsPointerOverUI(2));
}

TEST_F(TouchPointers, ThePrimaryTouchStillPressesThroughTheActions) {
    finger(SDL_FINGERDOWN, 5, left);
    finger(SDL_FINGERUP, 5, left);
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
    // Only once: the primary is not also taken as a finger pointer.
    finger(SDL_FINGERDOWN, 6, right);
    finger(SDL_FINGERUP, 6, right);
    EXPECT_EQ(clicks, (std::vector<std::string>{"left", "right"}));
}

}  // namespace
}  // namespace frost::test
