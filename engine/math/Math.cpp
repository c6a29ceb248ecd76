/*
 * Implements the scalar, vector and rotation helpers for game code. The angle functions build on
 * repeat, which wraps a value into a range, and deltaAngle, which picks the shorter way round.
 * Public angles are in degrees, except the limit of the vector rotateTowards, which is in radians.
 * Near-zero vectors are mostly caught before a division by their length.
 */
#include "engine/math/Math.h"

#include <glm/gtx/norm.hpp>
#include <glm/gtx/quaternion.hpp>

namespace frost {

float moveTowards(float current, float target, float maxDelta) {
    // Testing the distance first stops the step from overshooting and returns the exact target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

template <class V>
static V moveTowardsVec(V current, V target, float maxDistance) {
    V d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}
Vec2 moveTowards(Vec2 c, Vec2 t, float m) {
    return moveTowardsVec(c, t, m);
}
Vec3 moveTowards(Vec3 c, Vec3 t, float m) {
    return moveTowardsVec(c, t, m);
}

// floor rounds down, so negative input wraps upwards: repeat(-30, 360) is -30 + 360 = 330. The
// clamp catches results that rounding pushes just outside.
float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Wraps over twice the length, then folds the second half back: pingPong(7, 5) gives 5 - |7 - 5| =
// 3.
float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
// -20.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The result is not wrapped: 350 towards 10 by at most 15 gives 365.
    return moveTowards(current, current + d, maxDelta);
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// The tolerance grows with the larger operand, about 0.001 at 1000, and has a small fixed floor so
// that values near zero can still match.
bool approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

double roundHalfEven(double v) {
    return std::nearbyint(v);
}  // default FE_TONEAREST mode
int roundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
int64_t roundToInt64(double v) {
    return static_cast<int64_t>(std::nearbyint(v));
}

// Needs dt above zero, since the overshoot branch divides by it. The caller must keep velocity
// between calls, as it is both input and output.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    // Limiting the change moves the working target closer; the real one is kept for the overshoot
    // test.
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the result has passed the target on the side away from current; it then snaps
    // there with zero velocity.
    if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
        out = originalTarget;
        velocity = (out - originalTarget) / dt;
    }
    return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    Vec3 originalTarget = target;
    target = current - change;
    Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    Vec3 out = target + (change + temp) * e;
    // The vector form of the overshoot test: a positive dot product means the result lies beyond
    // the target.
    if (glm::dot(originalTarget - current, out - originalTarget) > 0.0f) {
        out = originalTarget;
        velocity = (out - originalTarget) / dt;
    }
    return out;
}

float magnitude(Vec3 v) {
    return glm::length(v);
}

Vec3 normalized(Vec3 v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec3(0.0f);
}

Vec2 normalized(Vec2 v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec2(0.0f);
}

// Comparing squares avoids a root for short vectors, and a zero vector is never divided by its
// length.
Vec3 clampMagnitude(Vec3 v, float maxLength) {
    float len2 = glm::length2(v);
    return len2 > maxLength * maxLength ? v / std::sqrt(len2) * maxLength : v;
}

Vec2 clampMagnitude(Vec2 v, float maxLength) {
    float len2 = glm::length2(v);
    return len2 > maxLength * maxLength ? v / std::sqrt(len2) * maxLength : v;
}

float distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

template <class V>
static float angleBetween(V from, V to) {
    float denom = std::sqrt(glm::length2(from) * glm::length2(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    return stableAcos(clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
float angle(Vec3 from, Vec3 to) {
    return angleBetween(from, to);
}
float angle(Vec2 from, Vec2 to) {
    return angleBetween(from, to);
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // About +y, +z turning to +x is positive.
    float a = angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -a : a;
}

// Dividing by the squared length lets the normal have any length; a near-zero normal leaves v
// unchanged.
Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    float n2 = glm::dot(normal, normal);
    if (n2 < 1e-15f) return v;
    return v - normal * glm::dot(v, normal) / n2;
}

// Direction and length are blended separately, so halfway between lengths 1 and 3 the length is 2.
// A near-zero end has no direction, hence the plain lerp.
Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < kEpsilon || lb < kEpsilon) return lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float dot = clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = stableAcos(dot);
    Vec3 dir;
    // For nearly parallel directions the cross product is too short to give a reliable axis.
    if (theta < 1e-4f) {
        dir = normalized(lerp(na, nb, t));
    } else {
        Vec3 axis = glm::cross(na, nb);
        if (glm::length2(axis) < 1e-12f) {  // opposite: any perpendicular axis
            // Picks a helper axis that na is not close to, so that the cross product cannot
            // vanish.
            axis = std::fabs(na.x) < 0.9f ? glm::cross(na, kRight) : glm::cross(na, kUp);
        }
        dir = glm::angleAxis(theta * t, glm::normalize(axis)) * na;
    }
    return dir * lerpUnclamped(la, lb, t);
}

Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc < kEpsilon || lt < kEpsilon) return moveTowards(current, target, maxMagnitudeDelta);
    float theta = angle(current, target) * kDeg2Rad;
    float len = moveTowards(lc, lt, maxMagnitudeDelta);
    if (theta <= maxRadians || theta < 1e-6f) return target / lt * len;
    // The fraction of the full angle that the limit allows: 30 of 90 degrees gives t = 1/3.
    Vec3 dir = slerp(current / lc, target / lt, maxRadians / theta);
    return normalized(dir) * len;
}

Quat angleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * kDeg2Rad, normalized(axis));
}

Quat euler(float x, float y, float z) {
    return angleAxis(y, kUp) * angleAxis(x, kRight) * angleAxis(z, kForward);
}

Vec3 eulerAngles(Quat q) {
    // Inverse of euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; forward column = m[2], up column = m[1].
    float sx = clamp(-m[2][1], -1.0f, 1.0f);
    float x = stableAsin(sx);
    float y, z;
    // Near x = ±90 degrees, y and z turn about the same axis, so only their combination is known;
    // the other branch puts it all into y.
    if (std::fabs(sx) < 0.9999f) {
        y = stableAtan2(m[2][0], m[2][2]);
        z = stableAtan2(m[0][1], m[1][1]);
    } else {
        y = stableAtan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float r) { return repeat(r * kRad2Deg, 360.0f); };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalized(forward);
    if (glm::length2(f) < 1e-12f) return Quat(1, 0, 0, 0);
    Vec3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so another axis takes its place.
    if (glm::length2(r) < 1e-12f) r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kForward, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    return glm::rotation(normalized(from), normalized(to));
}

Quat slerp(Quat a, Quat b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle, hence the factor 2 below.
    float d = std::fabs(glm::dot(a, b));
    return d > 1.0f - 1e-6f ? 0.0f : stableAcos(std::min(d, 1.0f)) * 2.0f * kRad2Deg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float a = angle(from, to);
    // Equal rotations must return here, because the next line divides by the angle.
    if (a == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / a));
}

}  // namespace frost
