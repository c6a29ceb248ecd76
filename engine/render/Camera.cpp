/*
 * Converts between world space and screen pixels for one camera, and keeps that camera listed with
 * its scene while enabled. The focal length is the single source of the lens angle; projection and
 * picking both take it through viewAngle(), so a capped view and its pixel rays agree. Picking
 * works from the lens and pose directly rather than by inverting matrices.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace frost {

float Camera::focalLengthToFieldOfView(float focalLengthMm, float sensorHeightMm) {
    // 180 degrees is the limit the formula approaches as the focal length shrinks to zero, and
    // returning it avoids the division.
    if (focalLengthMm <= 0) return 180.0f;
    return 2.0f * stableAtan(sensorHeightMm / (2.0f * focalLengthMm)) * kRad2Deg;
}

float Camera::fieldOfViewToFocalLength(float degrees, float sensorHeightMm) {
    // The clamp keeps the tangent above zero and finite. 90 degrees on a 24 mm sensor gives 24 /
    // (2 · 1) = 12 mm.
    float half = clamp(degrees, 1e-3f, 179.999f) * 0.5f * kDeg2Rad;
    return sensorHeightMm / (2.0f * stableTan(half));
}

float Camera::fieldOfView() const {
    return focalLengthToFieldOfView(focalLength, sensorSize.y);
}

float Camera::viewAngle() const {
    float fov = fieldOfView();
    return maxFieldOfView > 0 ? std::min(fov, maxFieldOfView) : fov;
}

void Camera::setFieldOfView(float degrees) {
    // Only the focal length changes, so maxFieldOfView can still hold viewAngle() below the angle
    // set here.
    focalLength = fieldOfViewToFocalLength(degrees, sensorSize.y);
}

Mat4 Camera::viewMatrix() const {
    // Rigid inverse of the camera's pose; its scale never shears the view.
    Mat4 rotation = glm::mat4_cast(glm::conjugate(object().rotation()));
    // The translation is applied to a point first and the inverse rotation second; the other order
    // would swing the camera's offset around the origin.
    return glm::translate(rotation, -object().position());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(viewAngle() * kDeg2Rad, aspect, nearClip, farClip);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen, const Viewport& viewport) const {
    float aspect = viewport.aspect();
    // Pixels to -1..1 across the viewport: with x = 100 and width = 800, pixel 500 gives 0, the
    // centre.
    float nx = (screen.x - viewport.x) / viewport.width * 2.0f - 1.0f;
    float ny = (screen.y - viewport.y) / viewport.height * 2.0f - 1.0f;
    Vec3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect, ny * orthographicSize, screen.z};
    } else {
        float t = stableTan(viewAngle() * 0.5f * kDeg2Rad);
        // The point is built at depth 1 and scaled by screen.z, which is therefore depth along
        // forward, not distance from the eye.
        view = Vec3(nx * t * aspect, ny * t, 1.0f) * screen.z;
    }
    return object().position() + object().rotation() * view;
}

Ray Camera::screenPointToRay(Vec2 pixel, const Viewport& viewport) const {
    // Two points under the same pixel, one unit apart in depth, give the direction for both
    // projection kinds without a separate case.
    Vec3 a = screenToWorldPoint({pixel, nearClip}, viewport);
    Vec3 b = screenToWorldPoint({pixel, nearClip + 1.0f}, viewport);
    return {a, glm::normalize(b - a)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world, const Viewport& viewport) const {
    Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix(viewport.aspect()) * view;
    float w = clip.w;
    // In perspective w is the view depth, so it reaches zero in the camera's own plane. The nudge
    // keeps its sign, and with it the mirroring of points behind.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    float nx = clip.x / w, ny = clip.y / w;
    return {viewport.x + (nx + 1.0f) * 0.5f * viewport.width,
            viewport.y + (ny + 1.0f) * 0.5f * viewport.height, view.z};
}

Camera* Camera::main(const Scene& scene) {
    const CameraList* list = scene.findSystem<CameraList>();
    return list ? list->main() : nullptr;
}

void Camera::onEnable() {
    scene().system<CameraList>().add(*this);
}

void Camera::onDisable() {
    // The list is looked up rather than assumed, so disabling works when the scene has none.
    if (CameraList* list = scene().findSystem<CameraList>()) list->remove(*this);
}

// Lists each stored setting by name; a new field has to be added here for Fields to see it.
void Camera::reflect(Fields& f) {
    f("focalLength", focalLength)("sensorSize", sensorSize)("nearClip", nearClip)("farClip",
                                                                                  farClip);
    f("orthographic", orthographic)("orthographicSize", orthographicSize)("backgroundColor",
                                                                          backgroundColor);
    f("cullingMask", cullingMask)("postProcessing", postProcessing)("renderShadows", renderShadows);
    f("allowDynamicResolution", allowDynamicResolution)("antiAliasing", antiAliasing);
    f("antiAliasingQuality", antiAliasingQuality)("focusDistance", focusDistance)("maxFieldOfView",
                                                                                  maxFieldOfView);
}

}  // namespace frost
