// UI components in scene files: bad fields are refused with the file, the
// JSON path and the reason; the gallery scene loads with one of every control
// and its buttons call the handlers their data names.
#include "UiRig.h"

#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiCallbacks.h"

namespace frost::test {
namespace {

// The text passed in must be one complete JSON object. It becomes the second component of "Thing",
// after the RectTransform, which is why errors are expected under
// /objects/0/children/0/components/1. The closing brackets end the components, Thing, the
// children, Canvas, the object list and the document, in that order.
std::string sceneWith(const std::string& component) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
               "children": [{"name": "Thing", "components": [{"type": "RectTransform"}, )" +
           component + "]}]}]}";
}

TEST(UiSceneFiles, BadUiFieldsAreRefusedWithFilePathAndReason) {
    registerUiComponents();
    // `path` is relative to the component and `reason` is a fragment of the message, so the
    // wording around it can change without breaking the table.
    struct Case {
        const char* component;
        const char* path;
        const char* reason;
    } cases[] = {
        {R"({"type": "Text", "fields": {"alignment": 9}})", "/fields/alignment", "expected 0..8"},
        {R"({"type": "Text", "fields": {"font": "comic"}})", "/fields/font", "expected \"ui\""},
        {R"({"type": "Text", "fields": {"fontSize": 0}})", "/fields/fontSize", "above 0"},
        {R"({"type": "Image", "fields": {"sprite": "icon/nope"}})", "/fields/sprite",
         "no such UI sprite"},
        {R"({"type": "Image", "fields": {"fillAmount": 1.5}})", "/fields/fillAmount",
         "expected 0..1"},
        {R"({"type": "Image", "fields": {"type": 7}})", "/fields/type", "expected 0 (simple)"},
        {R"({"type": "Slider", "fields": {"value": 3}})", "/fields/value", "minValue <= value"},
        {R"({"type": "Button", "fields": {"onClick": [{"handler": "A", "colour": 1}]}})",
         "/fields/onClick/0/colour", "unknown field"},
        {R"({"type": "ChoiceList", "fields": {"options": ["a"], "value": 2}})", "/fields/value",
         "index into options"},
        {R"({"type": "GridLayoutGroup", "fields": {"constraintCount": 0}})",
         "/fields/constraintCount", "at least 1"},
        {R"({"type": "ContentSizeFitter", "fields": {"verticalFit": 3}})", "/fields/verticalFit",
         "expected 0"},
        {R"({"type": "Selectable"})", "/type", ""},
    };
    // Rows are checked with EXPECT, so one failing row does not hide the ones after it, and each
    // failure prints the row's component or its message.
    for (const Case& c : cases) {
        SceneLoader loader(".");
        LoadError error;
        // The scene text comes from memory. "scenes/Bad.json" is just the file name the loader is
        // told to report.
        auto built = loader.buildFromText(sceneWith(c.component), "Bad", "scenes/Bad.json", error);
        EXPECT_FALSE(built) << c.component;
        std::string message = error.message();
        // rfind with position 0 can match only at the start of the string, so this is a prefix
        // test: the message must begin with the file and the component's path. For the first row
        // the whole path is then /objects/0/children/0/components/1/fields/alignment.
        EXPECT_EQ(message.rfind("scenes/Bad.json: /objects/0/children/0/components/1", 0), 0u)
            << message;
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

// Takes the input bindings and the null renderer from the rig. The rig's own canvas scene stays
// unused, as the test loads a second scene and steps that one.
class Gallery : public UiRig {};

TEST_F(Gallery, HasEveryControlAndItsButtonsCallTheNamedHandlers) {
    SceneLoader loader(std::string(SNOWBALL_SOURCE_DIR) + "/content");
    LoadError error;
    std::unique_ptr<Scene> gallery = loader.load("UiGallery", error);
    ASSERT_TRUE(gallery) << error.message();
    EXPECT_EQ(gallery->findComponents<Canvas>().size(), 1u);
    EXPECT_EQ(gallery->findComponents<EventSystem>().size(), 1u);
    EXPECT_FALSE(gallery->findComponents<Toggle>().empty());
    EXPECT_FALSE(gallery->findComponents<Slider>().empty());
    EXPECT_FALSE(gallery->findComponents<ChoiceList>().empty());
    EXPECT_FALSE(gallery->findComponents<ScrollRect>().empty());
    EXPECT_FALSE(gallery->findComponents<GridLayoutGroup>().empty());
    EXPECT_FALSE(gallery->findComponents<VerticalLayoutGroup>().empty());
    EXPECT_FALSE(gallery->findComponents<HorizontalLayoutGroup>().empty());
    EXPECT_FALSE(gallery->findComponents<ContentSizeFitter>().empty());
    bool polish = false, radial = false;
    // One text with the letter is enough. The search compares bytes, so this source file and the
    // scene's text have to use the same encoding.
    for (Text* t : gallery->findComponents<Text>())
        polish = polish || t->text.find("ą") != std::string::npos;
    for (Image* i : gallery->findComponents<Image>())
        radial = radial || i->fillMethod == Image::FillMethod::Radial360;
    EXPECT_TRUE(polish);
    EXPECT_TRUE(radial);

    std::vector<std::string> clicked;
    // The handler records the argument of each call, so the list shows which buttons fired, how
    // often and in what order.
    UiCallbacks::add("Gallery.Clicked",
                     [&](const UiCallArgs& a) { clicked.push_back(a.argument); });
    // The rig's loop renders the rig's own scene, so the gallery needs a loop whose callbacks
    // point at it.
    FrameLoop galleryLoop;
    galleryLoop.onInput = [] { InputSystem::main().update(Time::unscaledTime()); };
    galleryLoop.onRender = [&] { renderer.render(*gallery, 1280, 720); };
    // The first frame lays the gallery out at 1280 by 720. Without it screenRect would have no
    // rectangles to give for the buttons below.
    galleryLoop.frame(*gallery, 1.0f / 60.0f);
    Object* play = gallery->find("Gallery/Panel/Buttons/Play");
    Object* locked = gallery->find("Gallery/Panel/Buttons/Locked");
    ASSERT_TRUE(play && locked);
    for (Object* b : {play, locked}) {
        Vec2 lo, hi;
        ASSERT_TRUE(UiSystem::of(*gallery).screenRect(*b, lo, hi));
        // The pointer goes to the middle of the button: corners (100, 200) and (300, 260) give
        // (200, 230). Move, press and release are all queued before one frame, so a whole click
        // has to be handled within a single step.
        InputSystem::main().inject(InputEvent::mouseMove(0.5f * (lo + hi)));
        InputSystem::main().inject(InputEvent::mouseDown(MouseButton::Left));
        InputSystem::main().inject(InputEvent::mouseUp(MouseButton::Left));
        galleryLoop.frame(*gallery, 1.0f / 60.0f);
    }
    // The handler holds a reference to the local `clicked`, so it must not stay registered once
    // this test returns.
    UiCallbacks::remove("Gallery.Clicked");
    // The whole list is compared, so a second call from Play would fail the test just as a call
    // from the locked button would.
    EXPECT_EQ(clicked, std::vector<std::string>{"Play"}) << "the locked button does not call";
}

}  // namespace
}  // namespace frost::test
