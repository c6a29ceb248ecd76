/*
 * Turns a scene into the flat lists and the uniform block that the GL backend draws from. The
 * scene's components are gathered into lists first, then the camera, lights, environment, post
 * settings, renderers and particles are worked out in that order, since later steps read the
 * frustum, light and shadow results of earlier ones. Culling tests world boxes against planes, and
 * surviving renderers are sorted by a packed key so that equal ones become one instanced batch.
 * The scratch lists are members, reused from frame to frame, so one builder handles one build at a
 * time.
 */
#include "engine/render/gl/FrameBuilder.h"

#include "engine/core/BillboardSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace frost::gl {
namespace {

Vec4 rgbTimesIntensity(const Color& c, float intensity) {
    return {c.r * intensity, c.g * intensity, c.b * intensity, 0};
}

// Box around a transformed local box, without visiting its eight corners: the centre goes through
// the matrix, and each world half-size sums the absolute axis contributions. A unit cube turned
// 45° about y gets half-sizes of about 0.71 in x and z. The result may be looser than the mesh but
// does not cut into it.
void worldBox(const Mat4& m, const Bounds& local, Vec3& min, Vec3& max) {
    Vec3 c = Vec3(m * Vec4(local.center(), 1.0f));
    Vec3 e = local.size() * 0.5f;
    Vec3 w{std::fabs(m[0][0]) * e.x + std::fabs(m[1][0]) * e.y + std::fabs(m[2][0]) * e.z,
           std::fabs(m[0][1]) * e.x + std::fabs(m[1][1]) * e.y + std::fabs(m[2][1]) * e.z,
           std::fabs(m[0][2]) * e.x + std::fabs(m[1][2]) * e.y + std::fabs(m[2][2]) * e.z};
    min = c - w;
    max = c + w;
}

// Pass in the top two bits, then the material in six, the silhouette flag,
// and the mesh's address (user-space addresses fit in 48 bits).
constexpr uint64_t kSilhouetteBit = uint64_t(1) << 55;

// Sorting by this key orders by pass, then material, then outlined after plain, then mesh, so
// equal keys end up side by side. Pass 2 with material 5 reads back as key >> 62 = 2 and (key >>
// 56) & 63 = 5. The material must lie in 0..63, or it would spill into the pass bits.
uint64_t groupKey(int pass, int material, bool silhouette, const Mesh* mesh) {
    auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(mesh)) & (kSilhouetteBit - 1);
    return (uint64_t(pass) << 62) | (uint64_t(material) << 56) | (silhouette ? kSilhouetteBit : 0) |
           address;
}

// Depth first, parents before children. An inactive object ends the walk for its whole subtree.
template <class F>
void visitActive(Object& object, F& f) {
    if (!object.activeInHierarchy()) return;
    f(object);
    for (Object* child : object.children()) visitActive(*child, f);
}

}  // namespace

// Planes of a view-projection matrix in the order left, right, bottom, top, near, far, with
// normals pointing inwards. buildLights relies on the four sides coming first. Dividing by the
// normal's length makes plane · (point, 1) a signed distance in world units, positive inside.
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    // Rows of the matrix; clip space keeps -w <= x, y, z <= w.
    auto row = [&m](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    std::array<Vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vec4& p : planes) {
        float length = glm::length(Vec3(p));
        if (length > 0) p /= length;
    }
    return planes;
}

// False only when the box lies wholly behind one plane, so a box just outside a corner of the
// frustum can still pass; that costs a draw but loses nothing visible. For the plane x >= 0, a box
// from -3 to -1 fails on its furthest corner -1, while one from -3 to 1 stays.
bool boxInside(const Vec4* planes, int planeCount, Vec3 min, Vec3 max) {
    for (int i = 0; i < planeCount; ++i) {
        const Vec4& p = planes[i];
        // The corner furthest along the plane's normal.
        Vec3 far{p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

// Refills the component lists from the active objects, in hierarchy order. They hold plain
// pointers into the scene, so they are good only while those components live.
void FrameBuilder::collect(Scene& scene) {
    renderers_.clear();
    lights_.clear();
    particleSystems_.clear();
    fogVolumes_.clear();
    postVolumes_.clear();
    probes_.clear();
    auto gather = [this](Object& object) {
        for (const auto& component : object.components()) {
            Component* c = component.get();
            // A disabled component is skipped by itself; its object's other components and
            // children still count.
            if (!c->enabled()) continue;
            if (auto* r = dynamic_cast<MeshRenderer*>(c))
                renderers_.push_back(r);
            else if (auto* l = dynamic_cast<Light*>(c))
                lights_.push_back(l);
            else if (auto* p = dynamic_cast<BillboardSource*>(c))
                particleSystems_.push_back(p);
            else if (auto* v = dynamic_cast<FogVolume*>(c))
                fogVolumes_.push_back(v);
            else if (auto* pv = dynamic_cast<PostProcessVolume*>(c))
                postVolumes_.push_back(pv);
            else if (auto* rp = dynamic_cast<ReflectionProbe*>(c))
                probes_.push_back(rp);
        }
    };
    for (Object* root : scene.roots()) visitActive(*root, gather);
}

// Fills `frame` from scratch for one view. The order of the steps matters: buildCamera sets the
// frustum and camera position that the culling needs, buildLights the light colours that the
// environment falls back on and the shadow box that buildRenderers tests against.
void FrameBuilder::build(Scene& scene, int width, int height, const BuildOptions& options,
                         FrameData& frame) {
    frame.instances.clear();
    frame.batches.clear();
    frame.shadowBatches.clear();
    frame.silhouetteBatches.clear();
    frame.particles.clear();
    // Later steps write some fields only when their feature is on, such as fog and the shadow
    // matrix, so last frame's values must go first.
    frame.block = FrameBlock{};
    frame.shadow = DirectionalShadow{};
    frame.visibleRenderers = frame.shadowCasters = frame.pointLights = 0;
    frame.drawSky = false;
    frame.post = PostSettings{};
    frame.probes.clear();

    const Camera* camera = options.camera ? options.camera : Camera::main(scene);
    frame.hasCamera = camera != nullptr;
    // With no camera the frame keeps its empty lists and only a clear colour.
    if (!camera) {
        frame.clearColor = Color{0.05f, 0.07f, 0.12f, 1.0f};
        return;
    }
    collect(scene);
    frame.probes = probes_;
    buildCamera(*camera, width, height, frame);
    // Overrides the scale buildCamera has just set, so this must follow it.
    if (!options.scaled) frame.renderScale = 1.0f;
    buildLights(options, camera, frame);
    buildEnvironment(scene, frame);
    buildPost(*camera, frame);
    buildRenderers(*camera, frame);
    buildParticles(frame);
}

// Sets the camera matrices, and the position, forward direction and frustum that the rest of the
// build reads.
void FrameBuilder::buildCamera(const Camera& camera, int width, int height, FrameData& frame) {
    // A height of zero, as a minimised window may report, would otherwise divide by zero.
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    frame.view = camera.viewMatrix();
    frame.projection = camera.projectionMatrix(aspect);
    Mat4 viewProj = frame.projection * frame.view;
    frame.block.viewProj = viewProj;
    frame.block.invViewProj = glm::inverse(viewProj);
    const Object& o = camera.object();
    cameraPosition_ = o.position();
    cameraForward_ = o.forward();
    frame.block.cameraPos = Vec4(cameraPosition_, 1.0f);
    frame.block.cameraRight = Vec4(o.right(), 0.0f);
    frame.block.cameraUp = Vec4(o.up(), 0.0f);
    frame.clearColor = camera.backgroundColor;
    frustum_ = frustumPlanes(viewProj);

    float scale = QualitySettings::renderScale();
    Vec2 buffer = camera.allowDynamicResolution ? QualitySettings::bufferScale() : Vec2(1.0f);
    // One scale serves both axes, so the smaller buffer fraction decides: a render scale of 1.5
    // with buffers at 0.5 × 0.8 gives 0.75. Products above 1 are cut to 1, and the floor keeps two
    // small factors from shrinking the target to nothing.
    frame.renderScale = clamp(scale * std::min(buffer.x, buffer.y), 0.05f, 1.0f);
}

// Chooses the lights the shader gets and fits the directional shadow map. Reads the camera state
// and projection that buildCamera left behind.
void FrameBuilder::buildLights(const BuildOptions& options, const Camera* camera,
                               FrameData& frame) {
    // The two brightest directional lights (sun and moon), the shadow for the
    // strongest caster among them, and the point lights that matter most here.
    directional_.clear();
    points_.clear();
    std::vector<Light*>& directional = directional_;
    std::vector<Light*>& points = points_;
    for (Light* l : lights_) {
        if (l->intensity <= 0) continue;
        (l->type == Light::Type::Directional ? directional : points).push_back(l);
    }
    // Stable, so lights of equal intensity keep their scene order and do not swap places between
    // frames.
    std::stable_sort(directional.begin(), directional.end(),
                     [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
    int dirCount = std::min(static_cast<int>(directional.size()), kMaxDirectionalLights);
    int shadowed = -1;
    float bestShadow = 0;
    for (int i = 0; i < dirCount; ++i) {
        const Light& l = *directional[static_cast<size_t>(i)];
        // Forward is the way the light shines; the shader is given the direction towards the
        // light.
        frame.block.dirDirection[static_cast<size_t>(i)] = Vec4(-l.object().forward(), 0.0f);
        frame.block.dirColor[static_cast<size_t>(i)] = rgbTimesIntensity(l.color, l.intensity);
        // Weighs how visible the shadow would be. A light of intensity 1 with strength 0.3 scores
        // 0.3 and loses to one of intensity 0.5 with strength 1. A score of 0 is never picked, and
        // a tie stays with the brighter light.
        float s = l.castShadows ? clamp01(l.shadowStrength) * l.intensity : 0.0f;
        if (s > bestShadow) {
            bestShadow = s;
            shadowed = i;
        }
    }
    bool shadows = options.shadows && camera->renderShadows && shadowed >= 0;
    // Packed as directional count, point count, index of the shadowed light or -1, and shadow
    // strength. The point count is filled in further down.
    frame.block.counts =
        Vec4(static_cast<float>(dirCount), 0.0f, shadows ? static_cast<float>(shadowed) : -1.0f,
             shadows ? clamp01(directional[static_cast<size_t>(shadowed)]->shadowStrength) : 0.0f);

    // Point lights: skip those whose reach is out of view, then keep the
    // brightest near the camera.
    lightOrder_.clear();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const Light& l = *points[static_cast<size_t>(i)];
        Vec3 p = l.object().position();
        Vec3 r(l.range);
        // Tests the box around the light's sphere of reach, so a lamp behind the camera still
        // counts when its light enters the view.
        if (!boxInside(frustum_.data(), 6, p - r, p + r)) continue;
        float d = glm::distance(p, cameraPosition_);
        // Score by strength and reach, falling with distance: intensity 2 and range 10 at 9 units
        // gives 2, while intensity 1 and range 10 at 1 unit gives 5. The index leads back into
        // `points`.
        lightOrder_.push_back({l.intensity * l.range / (1.0f + d), i});
    }
    std::stable_sort(lightOrder_.begin(), lightOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    int pointCount = std::min(static_cast<int>(lightOrder_.size()), kMaxPointLights);
    for (int i = 0; i < pointCount; ++i) {
        const Light& l = *points[static_cast<size_t>(lightOrder_[static_cast<size_t>(i)].second)];
        frame.block.pointPosition[static_cast<size_t>(i)] = Vec4(l.object().position(), l.range);
        frame.block.pointColor[static_cast<size_t>(i)] = rgbTimesIntensity(l.color, l.intensity);
    }
    frame.block.counts.y = static_cast<float>(pointCount);
    frame.pointLights = pointCount;

    // The shadow fields then stay as build() reset them. The point lights come before this return
    // because they are needed either way.
    if (!shadows) return;
    // Fit the shadow map around the view up to the shadow distance, snapped
    // to whole texels so it does not shimmer as the camera moves.
    Vec3 towards = Vec3(frame.block.dirDirection[static_cast<size_t>(shadowed)]);
    float reach = std::min(options.shadowDistance, camera->farClip);
    float halfHeight = reach * std::tan(camera->viewAngle() * 0.5f * kDeg2Rad);
    // For a perspective projection, the ratio of the two diagonal terms is the aspect, so the
    // width follows from the height. The lower limit keeps the division finite.
    float halfWidth = halfHeight * frame.projection[1][1] / std::max(frame.projection[0][0], 1e-4f);
    // A sphere centred halfway along the view that reaches the corners of its far end. Its radius
    // depends on the lens and the reach but not on where the camera looks, so the texel size holds
    // still while the camera turns. A 60° square view with a reach of 100 gives a radius of about
    // 95.7.
    Vec3 centre = cameraPosition_ + cameraForward_ * (reach * 0.5f);
    float radius =
        std::sqrt(reach * reach * 0.25f + halfWidth * halfWidth + halfHeight * halfHeight);
    // A light from nearly straight above or below would be parallel to the up hint and leave the
    // rotation undefined, so forward takes its place.
    Quat rotation = lookRotation(-towards, std::fabs(towards.y) > 0.99f ? kForward : kUp);
    // The conjugate of a unit quaternion is its inverse. The view has no translation, so the
    // snapping below works on a grid fixed to the world origin.
    Mat4 lightView = glm::mat4_cast(glm::conjugate(rotation));
    Vec3 c = Vec3(lightView * Vec4(centre, 1.0f));
    float texel = 2.0f * radius / static_cast<float>(options.shadowResolution);
    // With texels of 0.25, a centre at 10.3 moves to 10.25 and stays there until the camera has
    // crossed a whole texel.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const float behind = 60.0f;  // casters up to here towards the light still count
    Mat4 ortho = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                 c.z - radius - behind, c.z + radius);
    frame.shadow.enabled = true;
    frame.shadow.viewProj = ortho * lightView;
    frame.shadow.strength = frame.block.counts.w;
    frame.shadow.resolution = options.shadowResolution;
    // Maps clip coordinates from -1..1 to the 0..1 of texture lookups and stored depth: -1 becomes
    // 0, and 1 stays 1.
    Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    frame.block.shadowMatrix = bias * frame.shadow.viewProj;
    // One shadow texel in texture coordinates. `time` carries unrelated values in its four parts;
    // buildEnvironment fills x and z and must leave these two alone.
    frame.block.time.y = 1.0f / static_cast<float>(options.shadowResolution);
    frame.block.time.w = static_cast<float>(options.shadowTaps);
    std::array<Vec4, 6> planes = frustumPlanes(frame.shadow.viewProj);
    // Sides only: anything towards the light casts into the box.
    std::copy(planes.begin(), planes.begin() + 4, shadowSides_.begin());
}

// Fills the ambient, fog, wind and sky values. Values the game has not set fall back on the
// lights, so buildLights must have run.
void FrameBuilder::buildEnvironment(Scene& scene, FrameData& frame) {
    RenderSettings& settings = RenderSettings::of(scene);
    FrameBlock& b = frame.block;
    for (size_t i = 0; i < 9; ++i) b.sh[i] = Vec4(settings.ambientProbe.coefficients[i], 0.0f);
    b.time.z = settings.ambientIntensity;
    // Nine coefficients can dip below zero: a lone white light from 30° below the horizon gives
    // about -0.04 on an upward face. The clamp stops that from taking light away.
    b.ambientUp =
        Vec4(glm::max(settings.ambientProbe.evaluate(kUp), Vec3(0.0f)) * settings.ambientIntensity,
             0.0f);
    if (settings.fog) {
        // The shader's mode numbers: 1 linear, 2 exponential, 3 exponential squared.
        float mode = settings.fogMode == RenderSettings::FogMode::Linear        ? 1.0f
                     : settings.fogMode == RenderSettings::FogMode::Exponential ? 2.0f
                                                                                : 3.0f;
        b.fogColor = settings.fogColor.vec();
        b.fogParams = {mode, settings.fogDensity, settings.fogStartDistance,
                       settings.fogEndDistance};
    }

    // Needs ambientUp and the directional colours, so it comes after both.
    buildFogVolumes(frame);

    const PropertyBlock& globals = settings.globalParameters;
    b.wind = globals.getVector("TwistWindDirection");
    // Replaces the vector's own w, which is not used.
    b.wind.w = globals.getFloat("TwistWindScale", 1.0f);
    // A time set by the game wins; otherwise the clock ignores time scaling, so the animation goes
    // on when the game is slowed.
    b.time.x = globals.hasProperty("AnimationTime") ? globals.getFloat("AnimationTime")
                                                    : static_cast<float>(Time::unscaledTime());
    // Without the level's values, the sky follows the lights themselves.
    Vec4 sunDirection = b.counts.x > 0 ? b.dirDirection[0] : Vec4(0, 1, 0, 0);
    // With no directional light, the sun falls back to black, shining from straight up.
    Vec4 sunColor = b.counts.x > 0 ? Vec4(Vec3(b.dirColor[0]), 1.0f) : Vec4(0.0f);
    b.sunGlobal = globals.getVector("_SunColor", sunColor);

    const PropertyBlock& sky = settings.skyParameters;
    // Either a sky material or any sky parameter is enough to switch the sky on.
    frame.drawSky = !settings.skyMaterial.empty() || !sky.empty();
    b.skySunColor = sky.getVector("SunColor", sunColor);
    b.skyMoonColor = sky.getVector("MoonColor", Vec4(0.0f));
    b.skySunDirection = Vec4(normalized(Vec3(sky.getVector("SunDirection", sunDirection))), 0.0f);
    // An unset moon stands opposite the fallback sun direction, not opposite a SunDirection set in
    // the sky parameters.
    b.skyMoonDirection =
        Vec4(normalized(Vec3(sky.getVector("MoonDirection", -sunDirection))), 0.0f);
    b.skyStars = sky.getVector("StarsRotation", Vec4(0, 1, 0, 0));
    b.skyClouds = sky.getVector("CloudIntensity", Vec4(0.25f, 1.0f, 0, 0));
    b.skyCloudOffset = sky.getVector("CloudOffset");
}

void FrameBuilder::buildFogVolumes(FrameData& frame) {
    // The volumes in view, nearest first (the one around the camera leads),
    // each lit by the sky and the lights it holds.
    FrameBlock& b = frame.block;
    fogOrder_.clear();
    static const Bounds unitCube{Vec3(-0.5f), Vec3(0.5f)};
    for (FogVolume* v : fogVolumes_) {
        if (v->density <= 0) continue;
        Vec3 min, max;
        worldBox(v->object().localToWorld(), unitCube, min, max);
        if (!boxInside(frustum_.data(), 6, min, max)) continue;
        // The point of the box closest to the camera. Inside the box this is the camera itself, so
        // the distance is 0 and the volume sorts first.
        Vec3 nearest = glm::clamp(cameraPosition_, min, max);
        fogOrder_.push_back({glm::distance(nearest, cameraPosition_), v});
    }
    std::stable_sort(fogOrder_.begin(), fogOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int count = std::min(static_cast<int>(fogOrder_.size()), kMaxFogVolumes);
    // Haze scatters less than a lit surface reflects: darker than the snow it veils.
    Vec3 light = Vec3(b.ambientUp) * 0.5f;
    // Half the ambient plus a quarter of each directional light: ambient 0.4 and one sun of 1 make
    // 0.45.
    for (int i = 0; i < static_cast<int>(b.counts.x); ++i)
        light += Vec3(b.dirColor[static_cast<size_t>(i)]) * 0.25f;
    // Capped at a quarter second, so the fog does not leap after a long stall.
    float dt = std::min(static_cast<float>(Time::unscaledDeltaTime()), 0.25f);
    for (int i = 0; i < count; ++i) {
        const FogVolume& v = *fogOrder_[static_cast<size_t>(i)].second;
        auto k = static_cast<size_t>(i);
        // Kept across frames by volume, since the offset adds up wind over time; working it out as
        // wind × time would make the noise jump whenever the wind changed.
        Vec3& drift = fogDrift_[&v];
        drift += v.wind * dt;
        const Color& albedo = v.albedo;
        b.fogVolume[k] =
            Vec4(Vec3(albedo.r, albedo.g, albedo.b) * light, v.density * kFogVolumeExtinction);
        // Takes world points into the volume's unit cube, where the bounds are ±0.5 whatever its
        // size and rotation.
        b.fogVolumeToLocal[k] = glm::inverse(v.object().localToWorld());
        b.fogVolumeCamera[k] = Vec4(Vec3(b.fogVolumeToLocal[k] * Vec4(cameraPosition_, 1.0f)),
                                    std::max(v.noiseStrength, 0.0f));
        // Noise cells about six units across at scale 1.
        b.fogVolumeNoise[k] = Vec4(drift, 1.0f / (6.0f * std::max(v.noiseScale, 0.05f)));
    }
    b.effects.x = static_cast<float>(count);
    if (fogDrift_.size() > 64) fogDrift_.clear();  // volumes come and go with scenes
}

// Starts from the camera's own lens values and lets the volumes blend over them. Sorts
// postVolumes_ in place.
void FrameBuilder::buildPost(const Camera& camera, FrameData& frame) {
    PostSettings& p = frame.post;
    p.fxaa = camera.antiAliasing != Camera::AntiAliasing::None;
    // The top anti-aliasing: four samples per pixel, then the edge filter over them.
    p.samples = camera.antiAliasing == Camera::AntiAliasing::Smaa ? 4 : 1;
    // The edge filter needs the post pass too, so anti-aliasing turns it on even when the camera
    // has post-processing off.
    p.enabled = camera.postProcessing || p.fxaa;
    p.nearClip = camera.nearClip;
    p.farClip = camera.farClip;
    p.focalLength = camera.focalLength;
    p.focusDistance = camera.focusDistance;
    p.sensorHeight = camera.sensorSize.y;
    if (!camera.postProcessing) return;
    // The global volumes and those around the camera, by priority, each
    // blended over the ones below by its weight.
    std::stable_sort(postVolumes_.begin(), postVolumes_.end(),
                     [](const PostProcessVolume* a, const PostProcessVolume* b) {
                         // Lowest first, so a higher priority is blended later and covers more.
                         // With 2 from below and 4 here, a weight of 0.5 gives 3 and a weight of 1
                         // gives 4.
                         return a->priority < b->priority;
                     });
    float exposureStops = 0;
    for (const PostProcessVolume* v : postVolumes_) {
        if (!v->isGlobal) {
            Vec3 local =
                Vec3(glm::inverse(v->object().localToWorld()) * Vec4(cameraPosition_, 1.0f));
            // In the volume's own space its box spans ±0.5 on each axis; the camera is outside
            // once one axis goes beyond that.
            if (glm::any(glm::greaterThan(glm::abs(local), Vec3(0.5f)))) continue;
        }
        float w = clamp01(v->weight);
        if (w <= 0) continue;
        if (v->bloom.enabled) {
            p.bloomIntensity = lerp(p.bloomIntensity, v->bloom.intensity, w);
            p.bloomThreshold = lerp(p.bloomThreshold, v->bloom.threshold, w);
        }
        if (v->chromaticAberration.enabled)
            p.chromaticAberration =
                lerp(p.chromaticAberration, clamp01(v->chromaticAberration.intensity), w);
        // A focus cannot fade in by halves here, so it switches on at half weight and takes the
        // volume's lens values whole. A later volume without the effect leaves it on.
        if (v->depthOfField.enabled && w >= 0.5f) {
            p.depthOfField = true;
            p.focusDistance = v->depthOfField.focusDistance;
            p.focalLength = v->depthOfField.focalLength;
            p.aperture = std::max(v->depthOfField.aperture, 0.5f);
        }
        if (v->colorGrading.enabled) {
            const auto& g = v->colorGrading;
            // Blended in stops and converted once at the end, so halfway from 0 to 2 stops is 1
            // stop, a factor of 2 rather than the 2.5 of averaged factors.
            exposureStops = lerp(exposureStops, g.postExposure, w);
            p.contrast = lerp(p.contrast, g.contrast, w);
            p.saturation = lerp(p.saturation, g.saturation, w);
            p.colorFilter =
                glm::mix(p.colorFilter, Vec3(g.colorFilter.r, g.colorFilter.g, g.colorFilter.b), w);
        }
        if (v->vignette.enabled) p.vignette = lerp(p.vignette, clamp01(v->vignette.intensity), w);
    }
    // +1 stop doubles the light, -1 halves it, and 0 leaves it at 1.
    p.exposure = std::exp2(exposureStops);
}

// Culls the renderers for the view and the shadow map together, then packs the survivors into
// instanced batches. Needs the shadow state from buildLights.
void FrameBuilder::buildRenderers(const Camera& camera, FrameData& frame) {
    candidates_.clear();
    unsorted_.clear();
    meshes_.clear();
    bool shadows = frame.shadow.enabled;
    for (MeshRenderer* r : renderers_) {
        const Object& o = r->object();
        // Each layer is one bit of the mask, so layers must lie in 0..31.
        if (!(camera.cullingMask & (1u << o.layer()))) continue;
        MeshHandle mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4& model = o.localToWorld();
        Vec3 min, max;
        worldBox(model, boundsOf(mesh), min, max);
        bool inView = boxInside(frustum_.data(), 6, min, max);
        // A mesh outside the view can still throw a shadow into it, so this test does not depend
        // on inView.
        bool casts = shadows && r->castShadows && boxInside(shadowSides_.data(), 4, min, max);
        if (!inView && !casts) continue;

        InstanceData d = instanceOf(*r);
        // 0 is seen only, 1 is seen and casts, 2 only casts. Passes 0 and 1 go to the colour
        // batches, 1 and 2 to the shadow batches, so a pass 1 instance is stored once and drawn by
        // both.
        int pass = inView ? (casts ? 1 : 0) : 2;
        int material = MaterialLibrary::find(r->materialName);
        // Only the key and an index get sorted, not the much larger instance data. The index
        // serves both unsorted_ and meshes_, which must grow in step.
        candidates_.push_back({groupKey(pass, material, r->silhouette, mesh.get()),
                               static_cast<int>(unsorted_.size())});
        unsorted_.push_back(d);
        // Moved last, after the key has used the pointer. Holding the handle keeps the mesh alive,
        // so no other mesh can take its address while the keys are in use.
        meshes_.push_back(std::move(mesh));
        frame.visibleRenderers += inView ? 1 : 0;
        frame.shadowCasters += casts ? 1 : 0;
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        // The tie on the index keeps equal keys in scene order, which std::sort alone does not
        // promise.
        return a.key != b.key ? a.key < b.key : a.instance < b.instance;
    });

    frame.instances.reserve(candidates_.size());
    // Each round takes one run of equal keys. Instances are appended in candidate order to a list
    // that build() emptied, so position i is also the batch's first instance: keys A A B give
    // batches at 0 with 2 instances and at 2 with 1.
    for (size_t i = 0; i < candidates_.size();) {
        size_t j = i;
        while (j < candidates_.size() && candidates_[j].key == candidates_[i].key) {
            frame.instances.push_back(unsorted_[static_cast<size_t>(candidates_[j].instance)]);
            ++j;
        }
        int pass = static_cast<int>(candidates_[i].key >> 62);
        int material = static_cast<int>((candidates_[i].key >> 56) & 63);
        Batch batch{meshes_[static_cast<size_t>(candidates_[i].instance)],
                    MaterialLibrary::look(material), static_cast<int>(i), static_cast<int>(j - i)};
        // Outlined renderers draw after the rest, so only others hide them.
        if (pass <= 1)
            (candidates_[i].key & kSilhouetteBit ? frame.silhouetteBatches : frame.batches)
                .push_back(batch);
        // Outlined casters land here too, since the silhouette flag affects only the colour draw.
        if (pass >= 1) frame.shadowBatches.push_back(batch);
        i = j;
    }
}

// Per-object shader data: the transform, tint and the channels read from the renderer's properties
// under the names set in MaterialLibrary.
InstanceData FrameBuilder::instanceOf(const MeshRenderer& r) {
    const MaterialChannels& channels = MaterialLibrary::channels();
    Vec4 accent1 = channels.accent1Default.vec(), accent2 = channels.accent2Default.vec();
    const Mat4& model = r.object().localToWorld();
    InstanceData d;
    d.model = model;
    // Once per object here rather than once per vertex in the shader.
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    // The inverse transpose keeps normals at right angles to the surface under uneven scale:
    // stretching x by 2 scales the normal's x by 0.5. Columns are widened to four floats for the
    // instance layout.
    for (int c = 0; c < 3; ++c) d.normalMatrix[static_cast<size_t>(c)] = Vec4(normal[c], 0.0f);
    d.tint = r.color.vec();
    d.accent1 = accent1;
    d.accent2 = accent2;
    if (!r.properties.empty()) {
        const PropertyBlock& p = r.properties;
        // Unnamed channels read nothing and keep their defaults.
        if (!channels.movement.empty()) d.movement = p.getVector(channels.movement);
        if (!channels.accent1.empty()) d.accent1 = p.getVector(channels.accent1, accent1);
        if (!channels.accent2.empty()) d.accent2 = p.getVector(channels.accent2, accent2);
        if (!channels.emission.empty()) d.emission = p.getVector(channels.emission);
        // The fourth part of the emission carries the level, replacing whatever the emission
        // vector had there.
        d.emission.w = channels.level.empty() ? 0.0f : p.getFloat(channels.level);
        // A w of 1 marks the skin colour as set, so a black skin colour still differs from none.
        if (!channels.skin.empty() && p.hasProperty(channels.skin))
            d.skin = Vec4(Vec3(p.getVector(channels.skin)), 1.0f);
    }
    return d;
}

// Gathers what a reflection probe can see from the renderers the last build() collected, including
// those outside the main view. It borrows unsorted_ and meshes_, so it must run after build() has
// copied its instances out. Silhouette flags are ignored: outlined objects batch with the rest.
void FrameBuilder::buildProbeScene(const ReflectionProbe& probe, ProbeScene& out) {
    out.instances.clear();
    out.batches.clear();
    probeOrder_.clear();
    // An empty mask or depth range leaves `out` empty.
    if (probe.cullingMask == 0 || probe.farClip <= probe.nearClip) return;
    Vec3 centre = probe.object().position();
    std::vector<InstanceData>& unsorted = unsorted_;
    unsorted.clear();
    meshes_.clear();
    for (MeshRenderer* r : renderers_) {
        const Object& o = r->object();
        if (!(probe.cullingMask & (1u << o.layer()))) continue;
        MeshHandle mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        Vec3 min, max;
        worldBox(o.localToWorld(), boundsOf(mesh), min, max);
        // The cube faces look every way, so a distance to the nearest point of the box replaces
        // the frustum test. A probe inside a box measures 0 and keeps it.
        if (glm::distance(glm::clamp(centre, min, max), centre) > probe.farClip) continue;
        int material = MaterialLibrary::find(r->materialName);
        probeOrder_.push_back(
            {groupKey(0, material, false, mesh.get()), static_cast<int>(unsorted.size())});
        unsorted.push_back(instanceOf(*r));
        meshes_.push_back(std::move(mesh));
    }
    // Pairs compare by key and then index, the same order buildRenderers uses.
    std::sort(probeOrder_.begin(), probeOrder_.end());
    for (size_t i = 0; i < probeOrder_.size();) {
        size_t j = i;
        // The index moves on inside the push, so j ends one past the run.
        while (j < probeOrder_.size() && probeOrder_[j].first == probeOrder_[i].first)
            out.instances.push_back(unsorted[static_cast<size_t>(probeOrder_[j++].second)]);
        int material = static_cast<int>((probeOrder_[i].first >> 56) & 63);
        out.batches.push_back({meshes_[static_cast<size_t>(probeOrder_[i].second)],
                               MaterialLibrary::look(material), static_cast<int>(i),
                               static_cast<int>(j - i)});
        i = j;
    }
}

// Merges the billboards of all sources into one list sorted by depth, so that smoke from one
// source layers correctly with sparks from another.
void FrameBuilder::buildParticles(FrameData& frame) {
    particleOrder_.clear();
    particleScratch_.clear();
    for (BillboardSource* source : particleSystems_) {
        if (source->billboardCount() == 0) continue;
        billboards_.clear();
        source->appendBillboards(billboards_);
        for (const Billboard& p : billboards_) {
            Vec3 r(p.size * 0.5f);
            if (!boxInside(frustum_.data(), 6, p.position - r, p.position + r)) continue;
            // Depth along the view direction, not distance from the camera. The index refers to
            // the entry appended next, so the two pushes must stay together.
            particleOrder_.push_back({glm::dot(p.position - cameraPosition_, cameraForward_),
                                      static_cast<int>(particleScratch_.size())});
            particleScratch_.push_back({Vec4(p.position, p.size), p.color.vec()});
        }
    }
    // Far to near, so alpha blending layers them correctly.
    std::sort(particleOrder_.begin(), particleOrder_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    frame.particles.reserve(particleOrder_.size());
    for (const auto& [depth, index] : particleOrder_)
        frame.particles.push_back(particleScratch_[static_cast<size_t>(index)]);
}

// World culling asks for bounds per renderer and frame, so they are cached by mesh address. A new
// entry counts as expired, and so does one whose mesh has died, which catches a new mesh at a
// reused address; the version catches edits to a living one.
const Bounds& FrameBuilder::boundsOf(const MeshHandle& mesh) {
    CachedBounds& cached = bounds_[mesh.get()];
    if (cached.mesh.expired() || cached.version != mesh->version()) {
        cached.mesh = mesh;
        cached.version = mesh->version();
        cached.bounds = mesh->bounds();
    }
    // Every 100000 calls the entries of dead meshes are dropped. The entry being returned
    // survives, because the caller's handle keeps its mesh alive.
    if (++boundsSweep_ >= 100000) {
        boundsSweep_ = 0;
        std::erase_if(bounds_, [](const auto& entry) { return entry.second.mesh.expired(); });
    }
    return cached.bounds;
}

}  // namespace frost::gl
