// One frame as the GL backend will draw it, built on the CPU by FrameBuilder
// without touching GL: the per-frame uniform block, per-object instance data
// sorted into batches, the shadow caster batches and the particles.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Mesh.h"

#include <array>
#include <cstdint>
#include <vector>

namespace frost {
class ReflectionProbe;
}

namespace frost::gl {

inline constexpr int kMaxPointLights = 32;
inline constexpr int kMaxDirectionalLights = 2;
inline constexpr int kInstanceTexels = 13;  // vec4s per instance, see instance.glsl
inline constexpr int kInstanceRowTexels = 1000;
inline constexpr int kMaxFogVolumes = 4;  // the nearest ones when more are in view
// Extinction per unit of length of a fog volume at density 1: a closed
// curtain (density 1) hides what lies twenty units into it.
inline constexpr float kFogVolumeExtinction = 0.12f;

// Mirrors FrameBlock in common.glsl (std140: only mat4 and vec4 members).
struct FrameBlock {
    Mat4 viewProj{1.0f};
    Mat4 invViewProj{1.0f};
    Mat4 shadowMatrix{1.0f};
    std::array<Mat4, kMaxFogVolumes> fogVolumeToLocal{};
    Vec4 cameraPos{0.0f};
    Vec4 cameraRight{1, 0, 0, 0};
    Vec4 cameraUp{0, 1, 0, 0};
    std::array<Vec4, 9> sh{};
    std::array<Vec4, kMaxDirectionalLights> dirDirection{};
    std::array<Vec4, kMaxDirectionalLights> dirColor{};
    std::array<Vec4, kMaxPointLights> pointPosition{};
    std::array<Vec4, kMaxPointLights> pointColor{};
    Vec4 counts{0, 0, -1, 0};
    Vec4 fogColor{0.0f};
    Vec4 fogParams{0.0f};
    Vec4 wind{0.0f};
    Vec4 time{0.0f, 0.0f, 1.0f, 0.0f};
    Vec4 sunGlobal{0.0f};
    Vec4 skySunColor{0.0f};
    Vec4 skyMoonColor{0.0f};
    Vec4 skySunDirection{0, 1, 0, 0};
    Vec4 skyMoonDirection{0, -1, 0, 0};
    Vec4 skyStars{0, 1, 0, 0};
    Vec4 skyClouds{0.0f};
    Vec4 skyCloudOffset{0.0f};
    std::array<Vec4, kMaxFogVolumes> fogVolume{};        // lit colour, extinction per unit
    std::array<Vec4, kMaxFogVolumes> fogVolumeCamera{};  // camera in the unit cube, noise strength
    std::array<Vec4, kMaxFogVolumes> fogVolumeNoise{};  // noise drift (world units), 1 / noise size
    Vec4 ambientUp{0.0f};
    Vec4 effects{0.0f};  // fog volumes in use, linear output for the post pass (1)
    Vec4 probe{0.0f};    // x: a reflection cube to sample (1)
};
static_assert(sizeof(FrameBlock) % 16 == 0);

// What the vertex shader reads per object (texel order of instance.glsl).
struct InstanceData {
    Mat4 model{1.0f};
    std::array<Vec4, 3> normalMatrix{Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0),
                                     Vec4(0, 0, 1, 0)};  // inverse transpose
    Vec4 tint{1.0f};
    // The values of the channels the game names (MaterialChannels).
    Vec4 movement{0.0f};
    Vec4 accent1{0.0f};
    Vec4 accent2{0.0f};
    Vec4 emission{0.0f};  // rgb, the gauge level in w
    Vec4 skin{0.0f};      // rgb, w = 1 when set
};
static_assert(sizeof(InstanceData) == kInstanceTexels * sizeof(Vec4));

// Instances [first, first + count) of one mesh with one material.
struct Batch {
    MeshHandle mesh;
    MaterialLook look;
    int first = 0;
    int count = 0;
};

struct ParticleInstance {
    Vec4 positionSize;  // world position, size
    Vec4 color;
};

struct DirectionalShadow {
    bool enabled = false;
    Mat4 viewProj{1.0f};  // world to the light's clip space
    float strength = 0.0f;
    int resolution = 2048;
};

// The camera's post-processing this frame: its volumes blended by weight.
struct PostSettings {
    bool enabled = false;  // render through the HDR target and the post pass
    int samples = 1;       // multisampling of the HDR target
    bool fxaa = false;
    float bloomIntensity = 0.0f, bloomThreshold = 1.0f;
    float chromaticAberration = 0.0f;
    bool depthOfField = false;
    float focusDistance = 10.0f, focalLength = 50.0f, aperture = 5.6f, sensorHeight = 24.0f;
    float nearClip = 0.3f, farClip = 1000.0f;
    float exposure = 1.0f, contrast = 0.0f, saturation = 0.0f;
    Vec3 colorFilter{1.0f};
    float vignette = 0.0f;
};

struct FrameData {
    bool hasCamera = false;
    bool drawSky = false;
    Color clearColor{0, 0, 0, 1};
    Mat4 view{1.0f}, projection{1.0f};
    FrameBlock block;
    DirectionalShadow shadow;
    PostSettings post;
    std::vector<InstanceData> instances;
    std::vector<Batch> batches;               // camera pass
    std::vector<Batch> shadowBatches;         // shadow pass, same instances
    std::vector<Batch> silhouetteBatches;     // camera pass after the rest, outlined where hidden
    std::vector<ParticleInstance> particles;  // sorted far to near
    std::vector<ReflectionProbe*> probes;     // enabled, on active objects
    int visibleRenderers = 0;
    int shadowCasters = 0;
    int pointLights = 0;
    float renderScale = 1.0f;  // fraction of the drawable size to render at
};

// What a reflection probe's cube shows besides the sky: the renderers on its
// layers within its far clip, all six faces alike.
struct ProbeScene {
    std::vector<InstanceData> instances;
    std::vector<Batch> batches;
};

}  // namespace frost::gl
