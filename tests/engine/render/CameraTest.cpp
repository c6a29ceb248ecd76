/*
 * Checks that a camera's projection, picking rays and matrices agree with one another, that focal
 * length and view angle convert both ways, and that each scene picks the right main camera. The
 * parameterized tests run once per pose: SetUp places a camera in a new scene, and points then
 * travel through worldToScreenPoint and back through screenPointToRay or screenToWorldPoint. The
 * lens and main camera tests build scenes of their own, so no scene state carries over from one
 * test to the next.
 */
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace frost;

namespace {

struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Pose; a failing case is then printed by its name instead of as raw bytes.
void PrintTo(const Pose& pose, std::ostream* os) {
    *os << pose.name;
}

const Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, false},
    {"turned", {3, 2, -7}, {20, 35, 0}, false},
    {"rolled", {-1, 5, 4}, {-10, -120, 15}, false},
    {"orthographic", {2, 8, -3}, {50, 10, 0}, true},
};

class CameraTest : public ::testing::TestWithParam<Pose> {
  protected:
    void SetUp() override {
        const Pose& pose = GetParam();
        Object& o = scene.createObject("camera");
        o.setPosition(pose.position);
        o.setEulerAngles(pose.euler);
        camera = &o.addComponent<Camera>();
        camera->focalLength = 17.0f;
        camera->orthographic = pose.orthographic;
    }

    Scene scene{"test"};
    // Points at a component added to an object of the scene member, so it is usable only while
    // that scene and object exist.
    Camera* camera = nullptr;
    Viewport viewport{0, 0, 1280, 720};
};

}  // namespace

TEST_P(CameraTest, PointInFrontProjectsInsideOnTheCorrectSide) {
    Object& o = camera->object();
    Vec3 ahead = o.position() + o.forward() * 10.0f;
    Vec3 centre = camera->worldToScreenPoint(ahead, viewport);
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    // The z of a screen point is depth in world units along the view direction, so a point 10
    // ahead gives 10, not a normalized depth.
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);

    // Right of the camera is right on screen and up is up: a mirrored
    // handedness would flip one of these.
    Vec3 offside = ahead + o.right() * 1.0f + o.up() * 0.5f;
    Vec3 s = camera->worldToScreenPoint(offside, viewport);
    EXPECT_GT(s.x, 640.0f);
    EXPECT_LT(s.x, 1280.0f);
    EXPECT_GT(s.y, 360.0f);
    EXPECT_LT(s.y, 720.0f);

    // The matrices a renderer uses agree: inside the clip volume, depth included.
    Vec4 clip =
        camera->projectionMatrix(viewport.aspect()) * camera->viewMatrix() * Vec4(offside, 1.0f);
    // Stops the test before the division below: a zero or negative w would make the normalized
    // coordinates meaningless.
    ASSERT_GT(clip.w, 0.0f);
    Vec3 ndc = Vec3(clip) / clip.w;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GT(ndc[axis], -1.0f) << axis;
        EXPECT_LT(ndc[axis], 1.0f) << axis;
    }

    // A point behind the camera is told apart by its negative z, so callers must look at z before
    // they trust x and y.
    EXPECT_LT(camera->worldToScreenPoint(o.position() - o.forward() * 5.0f, viewport).z, 0.0f);
}

TEST_P(CameraTest, ScreenCentreRayStartsOnTheNearPlaneAlongForward) {
    Object& o = camera->object();
    Ray ray = camera->screenPointToRay({640, 360}, viewport);
    EXPECT_NEAR(glm::distance(ray.direction, o.forward()), 0.0f, 1e-5f);
    // Rays begin at the near plane rather than at the camera's position, so distance 0 along a ray
    // is already nearClip in front of the camera.
    EXPECT_NEAR(glm::distance(ray.origin, o.position() + o.forward() * camera->nearClip), 0.0f,
                1e-4f);
}

TEST_P(CameraTest, RayAndProjectionRoundTrip) {
    // The second viewport is offset and upright, which exposes a conversion that forgets the
    // viewport's corner or assumes a wide aspect.
    const Viewport viewports[] = {viewport, {100, 50, 400, 800}};
    const Vec2 pixels[] = {{0, 0}, {1280, 720}, {17.5f, 650.25f}, {900, 100}};
    for (const Viewport& v : viewports) {
        for (Vec2 pixel : pixels) {
            // Pixels are written for 1280x720 and rescaled to the viewport: {900, 100} in the
            // second one becomes 100 + 900 / 1280 * 400 = 381.25 across and 50 + 100 / 720 * 800 =
            // 161.1 up.
            Vec2 p = Vec2(v.x, v.y) + pixel / Vec2(1280, 720) * Vec2(v.width, v.height);
            Ray ray = camera->screenPointToRay(p, v);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // Every point along a ray must land on the pixel the ray was made from, starting with
            // distance 0 on the near plane.
            for (float d : {0.0f, 3.0f, 40.0f}) {
                Vec3 back = camera->worldToScreenPoint(ray.point(d), v);
                EXPECT_NEAR(back.x, p.x, 2e-2f) << p.x << "," << p.y << " at " << d;
                EXPECT_NEAR(back.y, p.y, 2e-2f) << p.x << "," << p.y << " at " << d;
            }
            Vec3 world = camera->screenToWorldPoint({p, 12.0f}, v);
            EXPECT_NEAR(camera->worldToScreenPoint(world, v).z, 12.0f, 1e-3f);
        }
    }
}

// The pose name becomes the last part of the test name, as in RayAndProjectionRoundTrip/turned, so
// names in kPoses must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Poses, CameraTest, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraLens, FocalLengthAndFieldOfViewFollowTheSensorHeight) {
    struct Case {
        float focalLength, fieldOfView;
    };
    // fov = 2 atan(12 / f) on the 24 mm high default sensor.
    for (Case c : {Case{17.0f, 70.4352f}, Case{45.0f, 29.8628f}, Case{50.0f, 26.9915f},
                   Case{6.0f, 126.8699f}}) {
        EXPECT_NEAR(Camera::focalLengthToFieldOfView(c.focalLength, 24.0f), c.fieldOfView, 1e-3f)
            << c.focalLength;
        EXPECT_NEAR(Camera::fieldOfViewToFocalLength(c.fieldOfView, 24.0f), c.focalLength, 1e-3f)
            << c.focalLength;
    }

    Scene scene{"test"};
    Camera& camera = scene.createObject("camera").addComponent<Camera>();
    // The angle is kept by way of the focal length: 60 degrees on a 24 mm sensor gives 12 /
    // tan(30°), about 20.78 mm, and reading the angle back gives 60 again.
    camera.setFieldOfView(60.0f);
    EXPECT_NEAR(camera.focalLength, 12.0f / std::tan(30.0f * kDeg2Rad), 1e-4f);
    EXPECT_NEAR(camera.fieldOfView(), 60.0f, 1e-4f);

    // The projection honours it: a point at half the field of view above the
    // axis lands on the viewport's top edge.
    Viewport v{0, 0, 800, 600};
    // The camera was never moved, so it sits at the origin looking along +z; at depth 10 half of
    // 60 degrees reaches 10 * tan(30°), about 5.77 up.
    Vec3 edge(0.0f, std::tan(30.0f * kDeg2Rad) * 10.0f, 10.0f);
    EXPECT_NEAR(camera.worldToScreenPoint(edge, v).y, 600.0f, 1e-2f);
}

TEST(CameraLens, TheViewAngleLimitCapsOnlyShortLenses) {
    Scene scene{"test"};
    Camera& camera = scene.createObject("camera").addComponent<Camera>();
    camera.maxFieldOfView = 90.0f;
    Viewport tall{0, 0, 540, 1170};
    struct Case {
        float focalLength, viewAngle;
    };
    // 6 mm would see 127° upright; 20 mm (62°) is left as it is.
    for (Case c :
         {Case{6.0f, 90.0f}, Case{20.0f, Camera::focalLengthToFieldOfView(20.0f, 24.0f)}}) {
        camera.focalLength = c.focalLength;
        EXPECT_NEAR(camera.viewAngle(), c.viewAngle, 1e-3f) << c.focalLength;
        // The limit affects viewAngle only. fieldOfView still reports the uncapped angle of the
        // lens, about 126.87 degrees at 6 mm, and focalLength is not rewritten.
        EXPECT_NEAR(camera.fieldOfView(), Camera::focalLengthToFieldOfView(c.focalLength, 24.0f),
                    1e-3f);
        // Projection and rays use the capped angle: half of it above the axis is the top edge.
        Vec3 edge(0.0f, std::tan(c.viewAngle * 0.5f * kDeg2Rad) * 10.0f, 10.0f);
        EXPECT_NEAR(camera.worldToScreenPoint(edge, tall).y, 1170.0f, 0.05f) << c.focalLength;
        EXPECT_NEAR(camera.screenToWorldPoint({270.0f, 1170.0f, 10.0f}, tall).y, edge.y, 1e-3f);
    }
    camera.maxFieldOfView = 0.0f;
    camera.focalLength = 6.0f;
    EXPECT_NEAR(camera.viewAngle(), 126.8699f, 1e-3f) << "no limit set";
}

TEST(CameraMain, PrefersTheTaggedEnabledCamera) {
    Scene scene{"test"};
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera& first = scene.createObject("a").addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &first);

    Object& tagged = scene.createObject("b");
    tagged.setTag("MainCamera");
    Camera& mainCamera = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &mainCamera);

    mainCamera.setEnabled(false);
    EXPECT_EQ(Camera::main(scene), &first);
}

// The main camera is kept as cameras come and go, so each change of what
// makes a camera count must show at once.
TEST(CameraMain, FollowsCamerasAddedRemovedEnabledAndMoved) {
    Scene scene{"test"};
    Object& holder = scene.createObject("holder");
    // a hangs under holder, which was created before b, so a walk of the hierarchy meets a first.
    Camera& a = scene.createObject("a", &holder).addComponent<Camera>();
    Object& bObject = scene.createObject("b");
    Camera& b = bObject.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &a) << "first in hierarchy order";

    holder.setActive(false);
    EXPECT_EQ(Camera::main(scene), &b) << "a's parent is inactive";
    holder.setActive(true);
    EXPECT_EQ(Camera::main(scene), &a);

    // Order follows the hierarchy, not the order the cameras were enabled in.
    a.object().setParent(&bObject);
    EXPECT_EQ(Camera::main(scene), &b) << "a is now b's child";
    // Unparenting puts the object after the existing roots instead of back in its old place, so b
    // still comes first.
    a.object().setParent(nullptr);
    EXPECT_EQ(Camera::main(scene), &b) << "a is now the last root";

    a.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(scene), &a) << "tagged after it was enabled";
    bObject.setTag("MainCamera");
    EXPECT_EQ(Camera::main(scene), &b) << "of two tagged, the first in hierarchy order";

    scene.destroy(b);
    // destroy is followed by endFrame before the result is checked, while destroyImmediate below
    // is checked straight after the call.
    scene.endFrame();
    EXPECT_EQ(Camera::main(scene), &a) << "b's camera destroyed";
    scene.destroyImmediate(a.object());
    EXPECT_EQ(Camera::main(scene), nullptr) << "no camera left";

    Camera& c = scene.createObject("c").addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &c) << "added later";
}

TEST(CameraMain, EachSceneHasItsOwn) {
    Scene first{"first"}, second{"second"};
    Camera& a = first.createObject("a").addComponent<Camera>();
    EXPECT_EQ(Camera::main(first), &a);
    EXPECT_EQ(Camera::main(second), nullptr);
}
