// Scalar and vector helpers with the semantics game code expects: clamped lerps,
// move-towards, halves-to-even rounding. Axes: +x right, +y up, +z forward.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>

namespace frost {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Inverse trigonometry and tan with the same bits on every architecture: glibc's
// float tanf, atanf, atan2f, asinf and acosf differ in the last place between
// x86-64 and aarch64; its double versions agree.
inline float stableAtan2(float y, float x) {
    return static_cast<float>(std::atan2(double{y}, double{x}));
}
inline float stableAtan(float v) {
    return static_cast<float>(std::atan(double{v}));
}
inline float stableAcos(float v) {
    return static_cast<float>(std::acos(double{v}));
}
inline float stableAsin(float v) {
    return static_cast<float>(std::asin(double{v}));
}
inline float stableTan(float v) {
    return static_cast<float>(std::tan(double{v}));
}

inline float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

// t is clamped to [0, 1].
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// 0 when a == b, like engines do, instead of a division by zero.
inline float inverseLerp(float a, float b, float v) {
    return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Vec4 lerp(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta);
Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistance);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float moveTowardsAngle(float current, float target, float maxDelta);
float lerpAngle(float a, float b, float t);
// t wrapped into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
float smoothStep(float from, float to, float t);
bool approximately(float a, float b);
float sign(float v);  // 1 for zero and positive, -1 for negative

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int roundToInt(float v);
int64_t roundToInt64(double v);
double roundHalfEven(double v);

// Critically damped spring towards target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);

// Vector helpers.
float magnitude(Vec3 v);
Vec3 normalized(Vec3 v);  // zero vector for (near) zero input
Vec2 normalized(Vec2 v);
Vec3 clampMagnitude(Vec3 v, float maxLength);
Vec2 clampMagnitude(Vec2 v, float maxLength);
float distance(Vec3 a, Vec3 b);
// Unsigned angle in degrees between two directions, 0 for a zero vector.
float angle(Vec3 from, Vec3 to);
float angle(Vec2 from, Vec2 to);
// Signed angle in degrees from `from` to `to` about `axis` (positive turns +z towards +x about +y).
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
Vec3 slerp(Vec3 a, Vec3 b, float t);  // spherical blend of directions and lengths, t clamped
Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta);

// Rotations.
Quat euler(float xDeg, float yDeg, float zDeg);  // applied z, then x, then y
inline Quat euler(Vec3 deg) {
    return euler(deg.x, deg.y, deg.z);
}
Vec3 eulerAngles(Quat q);  // degrees in [0, 360)
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose +z looks along forward with +y as close to up as possible.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
Quat fromToRotation(Vec3 from, Vec3 to);
Quat slerp(Quat a, Quat b, float t);  // t clamped
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
float angle(Quat a, Quat b);  // degrees

}  // namespace frost
