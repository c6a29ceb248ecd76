// The lens and the per-camera render switches. The camera looks along its
// object's forward (+z) with +y up.
//
// Lens: focalLength (mm) is the stored value; the vertical field of view
// follows from the sensor height: fov = 2·atan(sensorSize.y / (2·focalLength)).
// With the default 36 × 24 mm sensor, 17 mm gives about 70.4° and 45 mm about
// 29.9°. The horizontal view follows the viewport's aspect ratio.
// maxFieldOfView (degrees, 0: none) caps the vertical angle the matrices use:
// a very short lens on a tall screen would otherwise see mostly sky and
// ground above and below a narrow strip.
//
// Matrices are left-handed like the world: view space keeps +x right, +y up
// and +z forward, and the projection maps depth near..far to clip z −1..1
// (OpenGL's range) with w = view depth. Screen points are pixels with the
// origin at the viewport's bottom-left corner and y up, as the UI uses.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"

#include <cstdint>

namespace frost {

class Scene;

// A pixel rectangle of the screen or a render target.
struct Viewport {
    float x = 0, y = 0;
    float width = 1, height = 1;

    float aspect() const { return height > 0 ? width / height : 1.0f; }
};

class Camera : public Component {
  public:
    enum class AntiAliasing { None, Fxaa, Smaa };
    enum class AntiAliasingQuality { Low, Medium, High };

    float focalLength = 50.0f;      // mm
    Vec2 sensorSize{36.0f, 24.0f};  // mm; the height sets the field of view
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;  // layers drawn

    bool postProcessing = false;
    bool renderShadows = true;
    bool allowDynamicResolution = false;
    AntiAliasing antiAliasing = AntiAliasing::None;
    AntiAliasingQuality antiAliasingQuality = AntiAliasingQuality::High;
    float focusDistance = 10.0f;  // depth of field, world units
    float maxFieldOfView = 0.0f;  // vertical, degrees; 0 leaves the lens alone

    // Vertical field of view in degrees, from the focal length and sensor.
    float fieldOfView() const;
    // The vertical angle the matrices use: fieldOfView() within maxFieldOfView.
    float viewAngle() const;
    void setFieldOfView(float degrees);
    static float focalLengthToFieldOfView(float focalLengthMm, float sensorHeightMm);
    static float fieldOfViewToFocalLength(float degrees, float sensorHeightMm);

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;

    // Ray from the near plane through a screen pixel (perspective rays start
    // at the near plane and fan out; orthographic rays run along forward).
    Ray screenPointToRay(Vec2 pixel, const Viewport& viewport) const;
    // (pixel x, pixel y, depth along forward in world units); depth < 0 means
    // the point lies behind the camera and x, y are mirrored.
    Vec3 worldToScreenPoint(Vec3 world, const Viewport& viewport) const;
    // Inverse of worldToScreenPoint for a depth > 0.
    Vec3 screenToWorldPoint(Vec3 screen, const Viewport& viewport) const;

    // The enabled camera on an active object tagged "MainCamera", else the
    // first enabled camera (in hierarchy order); null without one.
    static Camera* main(const Scene& scene);

    void reflect(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace frost
