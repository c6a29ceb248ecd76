// Pointer hit tests through overlapping and locked groups, clicks, focus
// navigation with keys and pad, submit and cancel, and slider and scroll
// drags, all through the named input actions or injected fingers.
#include "UiRig.h"

#include "engine/ui/UiCallbacks.h"

namespace frost::test {
namespace {

// Fixture with an event system and one shared callback that appends the name of the clicked button
// to clicks. In these tests a box placed at {x, y} without a parent is centred on screen pixel
// {960 + x, 540 + y}, which is where the pointer coordinates come from.
class Events : public UiRig {
  protected:
    void SetUp() override {
        // The base runs first because the event system is created in its scene.
        UiRig::SetUp();
        events = &scene.createObject("EventSystem").addComponent<EventSystem>();
        UiCallbacks::clear();
        UiCallbacks::add("Test.Clicked",
                         [this](const UiCallArgs& a) { clicks.push_back(a.argument); });
    }
    void TearDown() override {
        // The registered callback captures this fixture, so it has to go before the fixture does;
        // the registry is static and would otherwise keep it.
        UiCallbacks::clear();
        UiRig::TearDown();
    }
    Button& button(const char* name, Vec2 position, Vec2 size = {200, 80},
                   Object* parent = nullptr) {
        Object& o = box(name, position, size, parent).object();
        // The image is what the pointer can hit; the first test switches its raycastTarget off and
        // the button stops counting as UI.
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        // The name travels as the argument of the call, so a single callback can tell the buttons
        // apart.
        b.onClick.push_back({"Test.Clicked", {}, name});
        return b;
    }
    // Mouse at a screen pixel, through the UI actions.
    void mouseAt(Vec2 p) {
        InputSystem::main().inject(InputEvent::mouseMove(p));
        frame();
    }
    // Normally press and release fall into separate frames. With sameFrame both are queued before
    // one frame, as with a very quick tap.
    void click(Vec2 p, bool sameFrame = false) {
        InputSystem::main().inject(InputEvent::mouseMove(p));
        InputSystem::main().inject(InputEvent::mouseDown(MouseButton::Left));
        if (!sameFrame) frame();
        InputSystem::main().inject(InputEvent::mouseUp(MouseButton::Left));
        frame();
    }

    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(Events, TheTopRaycastTargetWinsAndGroupsDecideWhatBlocksAndWhatPresses) {
    // This one spans x 760 to 1160 and the next 960 to 1160, both y 440 to 640. So 1060 lies in
    // both and 860 in the first alone.
    Button& under = button("under", {0, 0}, {400, 200});
    Button& over = button("over", {100, 0}, {200, 200});
    frame();
    click({1060, 540});  // both cover it; "over" was created later and draws on top
    click({860, 540});   // only "under"
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));

    // A group that lets rays through: the one below gets the click.
    auto& passGroup = over.object().addComponent<CanvasGroup>();
    passGroup.blocksRaycasts = false;
    clicks.clear();
    click({1060, 540});
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});

    // A locked group still covers the screen (Santa must not pick through it) but does not press.
    passGroup.blocksRaycasts = true;
    passGroup.interactable = false;
    clicks.clear();
    mouseAt({1060, 540});
    EXPECT_TRUE(events->IsPointerOverUI());
    click({1060, 540});
    EXPECT_TRUE(clicks.empty());
    // The button's own interactable flag was not touched: the group on its object is enough to
    // disable it.
    EXPECT_FALSE(over.isInteractable());
    EXPECT_EQ(over.state(), Selectable::State::Disabled);

    mouseAt({100, 100});
    EXPECT_FALSE(events->IsPointerOverUI());
    // An image that is no raycast target is not UI for the pointer either.
    under.getComponent<Image>()->raycastTarget = false;
    over.getComponent<Image>()->raycastTarget = false;
    mouseAt({960, 540});
    EXPECT_FALSE(events->IsPointerOverUI());
}

TEST_F(Events, AClickPressedAndReleasedWithinOneFrameStillClicks) {
    button("b", {0, 0});
    frame();
    click({960, 540}, true);
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    // Pressing on the button and letting go elsewhere is no click.
    clicks.clear();
    InputSystem::main().inject(InputEvent::mouseMove({960, 540}));
    InputSystem::main().inject(InputEvent::mouseDown(MouseButton::Left));
    frame();
    // The button spans x 860 to 1060, so this release is well outside it.
    InputSystem::main().inject(InputEvent::mouseMove({100, 100}));
    InputSystem::main().inject(InputEvent::mouseUp(MouseButton::Left));
    frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Events, SeveralFingersPressTheirOwnButtons) {
    button("left", {-400, 0});
    button("right", {400, 0});
    frame();
    // Fingers are injected with their own ids, 1 and 2. Each keeps its own press, and id 3, which
    // never went down, is over nothing.
    events->pointerDown(1, {560, 540});
    events->pointerDown(2, {1360, 540});
    frame();
    EXPECT_TRUE(events->IsPointerOverUI(1));
    EXPECT_TRUE(events->IsPointerOverUI(2));
    EXPECT_FALSE(events->IsPointerOverUI(3));
    events->pointerUp(2, {1360, 540});
    events->pointerUp(1, {560, 540});
    frame();
    // The order is that of the releases, not of the presses: finger 2 was lifted first.
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
}

// The buttons form a column at y 200, 0 and -200, with one more to the right of the middle. Keys
// and pad share one selection, so the pad carries on from where the keys left it.
TEST_F(Events, KeysAndPadMoveFocusByGeometryOrExplicitNeighbours) {
    Button& top = button("top", {0, 200});
    Button& middle = button("middle", {0, 0});
    Button& bottom = button("bottom", {0, -200});
    Button& side = button("side", {400, 0});
    events->firstSelected = &top;
    frame();
    press(Key::Down);  // nothing selected yet: the first one takes focus
    EXPECT_EQ(events->selected(), &top);
    press(Key::Down);
    EXPECT_EQ(events->selected(), &middle);
    press(Key::Right);
    EXPECT_EQ(events->selected(), &side);

    InputSystem::main().inject(InputEvent::gamepadConnected(0));
    // The release gets a frame of its own, so the next call counts as a new press and not as a
    // held direction.
    auto pad = [&](GamepadButton b) {
        InputSystem::main().inject(InputEvent::gamepadDown(0, b));
        frame();
        InputSystem::main().inject(InputEvent::gamepadUp(0, b));
        frame();
    };
    pad(GamepadButton::DpadLeft);
    EXPECT_EQ(events->selected(), &middle);
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(events->selected(), &bottom);
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(events->selected(), &bottom) << "nothing below: focus stays";

    // Explicit: up from the bottom goes straight to the top, and a locked control is skipped by
    // geometry.
    bottom.navigation = Selectable::Navigation::Explicit;
    // By geometry, up from here would reach the middle button; the explicit neighbour overrides
    // that.
    bottom.selectOnUp = &top;
    press(Key::Up);
    EXPECT_EQ(events->selected(), &top);
    middle.interactable = false;
    press(Key::Down);
    EXPECT_EQ(events->selected(), &bottom);
}

TEST_F(Events, HoldingADirectionRepeatsAfterTheDelay) {
    std::vector<Button*> column;
    // Five rows at y 400, 200, 0, -200 and -400. They can share a name because this test follows
    // the selection and not the clicks.
    for (int i = 0; i < 5; ++i)
        column.push_back(&button("b", {0, 400.0f - 200.0f * static_cast<float>(i)}, {200, 80}));
    events->firstSelected = column[0];
    events->setSelected(column[0]);
    frame();
    InputSystem::main().inject(InputEvent::keyDown(Key::Down));
    frame();
    EXPECT_EQ(events->selected(), column[1]);
    // Frames are a sixtieth of a second. After the one that moved the focus, 20 frames make 0.33
    // s, 12 more make 0.53 s and pass the first repeat at 0.5, and 6 more make 0.63 s and pass the
    // next at 0.6.
    frame(20);  // a third of a second: under the delay
    EXPECT_EQ(events->selected(), column[1]);
    frame(12);  // past half a second: one repeat, then one each tenth
    EXPECT_EQ(events->selected(), column[2]);
    frame(6);
    EXPECT_EQ(events->selected(), column[3]);
    InputSystem::main().inject(InputEvent::keyUp(Key::Down));
    // Half a second with the key up: the repeating must have ended with the release.
    frame(30);
    EXPECT_EQ(events->selected(), column[3]);
}

TEST_F(Events, SubmitPressesTheSelectionAndCancelRunsTheCancelHandlers) {
    Button& b = button("ok", {0, 0});
    auto& t = box("toggle", {0, -200}, {80, 80}).object().addComponent<Toggle>();
    t.object().addComponent<Image>();
    int cancels = 0;
    events->cancelled = [&] { ++cancels; };
    events->setSelected(&b);
    frame();
    press(Key::Enter);
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
    events->setSelected(&t);
    InputSystem::main().inject(InputEvent::gamepadConnected(0));
    // The south button submits like Enter does, here to a toggle, which switches on instead of
    // running a callback.
    InputSystem::main().inject(InputEvent::gamepadDown(0, GamepadButton::South));
    frame();
    EXPECT_TRUE(t.isOn);
    press(Key::Escape);
    EXPECT_EQ(cancels, 1);
    // A locked selection does not submit.
    b.interactable = false;
    events->setSelected(&b);
    press(Key::Enter);
    // Still the one click from the first Enter. The locked button could be selected, but
    // submitting it added nothing.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Events, DraggingASliderSetsItsValueAndNavigationStepsIt) {
    Object& o = box("slider", {0, 0}, {1000, 40}).object();
    o.addComponent<Image>();
    auto& s = o.addComponent<Slider>();
    s.minValue = 0;
    s.maxValue = 10;
    // Values snap to whole steps. With 1000 pixels for 0 to 10, x 560 gives 1, x 1170 gives 7.1
    // and so 7, and x 2000 gives 15.4, held to 10.
    s.wholeNumbers = true;
    RectTransform& fill = element("fill", &o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The slider shows its value by moving the right anchor of this rectangle: 1.0 at value 10,
    // 0.8 at value 8.
    s.fillRect = &fill;
    std::vector<float> seen;
    s.changed = [&](Slider& x) { seen.push_back(x.value()); };
    frame();
    // The slider spans x 460..1460.
    InputSystem::main().inject(InputEvent::mouseMove({560, 540}));
    InputSystem::main().inject(InputEvent::mouseDown(MouseButton::Left));
    frame();
    EXPECT_EQ(s.value(), 1.0f);
    InputSystem::main().inject(InputEvent::mouseMove({1170, 545}));
    frame();
    EXPECT_EQ(s.value(), 7.0f);
    // The pointer is now far right of the slider, yet the drag goes on, since it belongs to the
    // control where it began.
    InputSystem::main().inject(InputEvent::mouseMove({2000, 545}));
    frame();
    EXPECT_EQ(s.value(), 10.0f) << "clamped at the end";
    InputSystem::main().inject(InputEvent::mouseUp(MouseButton::Left));
    frame();
    EXPECT_EQ(fill.anchorMax().x, 1.0f);
    // Pressing the slider also selected it, which is why the Left keys below reach it without
    // setSelected.
    EXPECT_EQ(events->selected(), &s);
    press(Key::Left);
    press(Key::Left);
    EXPECT_EQ(s.value(), 8.0f);
    EXPECT_NEAR(fill.anchorMax().x, 0.8f, 1e-6f);
    // One entry per change: three from the drag, two from the keys, and none for the release.
    EXPECT_EQ(seen, (std::vector<float>{1, 7, 10, 9, 8}));
}

TEST_F(Events, ScrollViewsDragWithInertiaStopAtTheirEdgesAndTakeTheWheel) {
    RectTransform& view = box("scroll", {0, 0}, {400, 400});
    view.object().addComponent<Image>();
    view.object().addComponent<RectMask>();
    auto& scroll = view.object().addComponent<ScrollRect>();
    // Anchored and pivoted at its top edge, so anchoredPosition().y is the distance scrolled: 0 at
    // the top and 1400 - 400 = 1000 at the bottom. The normalized position runs the other way, 1
    // at the top and 0 at the bottom.
    RectTransform& content =
        element("content", &view.object(), {0, 1}, {1, 1}, {0, 0}, {0, 1400}, {0.5f, 1});
    scroll.content = &content;
    Button& inside = button("inside", {0, -100}, {200, 80}, &content.object());
    (void)inside;
    frame();
    EXPECT_EQ(scroll.scrollRange(), Vec2(0, 1000));
    EXPECT_NEAR(scroll.normalizedPosition().y, 1.0f, 1e-6f);

    // Press on the button inside and drag up: the scroll view takes it and the button does not
    // click.
    InputSystem::main().inject(InputEvent::mouseMove({960, 640}));
    InputSystem::main().inject(InputEvent::mouseDown(MouseButton::Left));
    frame();
    // Five moves of 40 pixels, from 640 to 840. The view ends at y 740, so the last moves are
    // outside it and the drag must hold all the same.
    for (int i = 1; i <= 5; ++i) {
        InputSystem::main().inject(
            InputEvent::mouseMove({960, 640.0f + 40.0f * static_cast<float>(i)}));
        frame();
    }
    EXPECT_TRUE(events->isDragging(EventSystem::kMousePointer));
    InputSystem::main().inject(InputEvent::mouseUp(MouseButton::Left));
    frame();
    EXPECT_TRUE(clicks.empty());
    float afterDrag = content.anchoredPosition().y;
    // The 200 pixels of the drag, and the first step of inertia in the frame it let go.
    EXPECT_GE(afterDrag, 199.0f);
    // 40 pixels a frame is a speed of 2400 a second, so one frame of inertia adds at most about 40
    // to the 200; the rest is slack.
    EXPECT_LE(afterDrag, 242.0f);
    EXPECT_GT(scroll.velocity().y, 0.0f);
    frame(30);
    EXPECT_GT(content.anchoredPosition().y, afterDrag + 20.0f) << "inertia carries it on";
    // Ten seconds. The speed has to be exactly zero by then, so the slowing must end and not
    // merely fade, and the content may not have passed its end at 1000.
    frame(600);
    EXPECT_EQ(scroll.velocity(), Vec2(0));
    EXPECT_LE(content.anchoredPosition().y, 1000.0f + 1e-3f);

    // The wheel: away from the player shows what is above.
    scroll.setNormalizedPosition({0, 0});
    EXPECT_NEAR(content.anchoredPosition().y, 1000.0f, 1e-3f);
    // The drag left the mouse at y 840, above the view. The wheel goes to what is under the
    // pointer, so it is moved back first.
    InputSystem::main().inject(InputEvent::mouseMove({960, 540}));
    InputSystem::main().inject(InputEvent::mouseWheel({0, 2}));
    frame();
    EXPECT_NEAR(content.anchoredPosition().y, 1000.0f - 2 * scroll.scrollSensitivity, 1e-3f);
    // Beyond the top it stops.
    InputSystem::main().inject(InputEvent::mouseWheel({0, 100}));
    frame();
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(Events, FocusMovedByKeysScrollsAListToShowIt) {
    RectTransform& view = box("scroll", {0, 0}, {400, 300});
    view.object().addComponent<RectMask>();
    auto& scroll = view.object().addComponent<ScrollRect>();
    RectTransform& content =
        element("content", &view.object(), {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
    auto& column = content.object().addComponent<VerticalLayoutGroup>();
    column.spacing = 20;
    column.childForceExpandWidth = true;
    // The fitter replaces the height of 100 given above with the sum of the rows, and each row's
    // preferred height feeds that sum.
    content.object().addComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::Fit::PreferredSize;
    scroll.content = &content;
    std::vector<Button*> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back(&button("item", {0, 0}, {400, 80}, &content.object()));
        items.back()->object().addComponent<LayoutElement>().preferredHeight = 80;
    }
    events->setSelected(items[0]);
    frame();
    // Ten rows of 80 and nine gaps of 20 make 980; less the 300 in view, 680 is left to scroll.
    EXPECT_EQ(scroll.scrollRange().y, 10 * 80 + 9 * 20 - 300);
    auto inView = [&](Button& b) {
        auto [lo, hi] = pixels(b.object());
        auto [vlo, vhi] = pixels(view.object());
        return lo.y >= vlo.y - 0.01f && hi.y <= vhi.y + 0.01f;
    };
    for (int i = 1; i < 10; ++i) {
        press(Key::Down);
        // Stops the test at the first wrong step, as later rows would be compared with a selection
        // that is already off.
        ASSERT_EQ(events->selected(), items[static_cast<size_t>(i)]);
        EXPECT_TRUE(inView(*items[static_cast<size_t>(i)])) << "item " << i;
    }
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.0f, 1e-4f) << "the last item shows at the bottom";
    // Nine presses, from the last item back to the first.
    for (int i = 8; i >= 0; --i) press(Key::Up);
    EXPECT_TRUE(inView(*items[0]));
    EXPECT_NEAR(scroll.normalizedPosition().y, 1.0f, 1e-4f);
}

TEST_F(Events, ChoiceListsStepWithNavigationAndClicksOnEitherHalf) {
    Object& o = box("quality", {0, 0}, {400, 80}).object();
    o.addComponent<Image>();
    auto& choice = o.addComponent<ChoiceList>();
    auto& label = box("label", {0, 0}, {300, 80}, &o).object().addComponent<Text>();
    // The label lies over x 810 to 1110 and so over the click at 1100. Taken out of hit testing,
    // it leaves the pointer to the list beneath.
    label.raycastTarget = false;
    choice.label = &label;
    choice.setOptions({"Low", "Medium", "High"});
    events->setSelected(&choice);
    frame();
    press(Key::Right);
    EXPECT_EQ(label.text, "Medium");
    // The list spans x 760 to 1160 with its middle at 960, so 1100 steps forward and 800 steps
    // back. From Medium that is 1 to 2, then round to 0, then back round to 2, which is High.
    click({1100, 540});
    EXPECT_EQ(choice.value(), 2);
    click({1100, 540});
    EXPECT_EQ(choice.value(), 0) << "wraps around";
    click({800, 540});
    EXPECT_EQ(label.text, "High");
}

}  // namespace
}  // namespace frost::test
