// Turns a scene's render data components into a FrameData on the CPU: the
// main camera's matrices, the lights that matter most, fog, ambient and sky
// values, visible renderers grouped into instanced batches, shadow casters
// and sorted particles. No GL here, so it runs in tests and benchmarks alone.
#pragma once

#include "engine/core/BillboardSource.h"
#include "engine/render/gl/FrameData.h"

#include <memory>
#include <unordered_map>

namespace frost {
class BillboardSource;
struct Billboard;
class Camera;
class FogVolume;
class PostProcessVolume;
class ReflectionProbe;
class Light;
class MeshRenderer;
class Scene;
}  // namespace frost

namespace frost::gl {

struct BuildOptions {
    float shadowDistance = 35.0f;  // the shadow map covers the view up to here
    int shadowResolution = 2048;
    int shadowTaps = 1;  // filtered shadow-map taps per pixel: 1 or 4
    bool shadows = true;
    const Camera* camera = nullptr;  // null: the scene's main camera
    bool scaled = true;              // follow the render scale and dynamic resolution
};

class FrameBuilder {
  public:
    // Fills `frame` (reusing its storage) for a drawable of width × height pixels.
    void build(Scene& scene, int width, int height, const BuildOptions& options, FrameData& frame);
    // After build(): what `probe` sees of the scene (nothing with an empty
    // culling mask, as sky probes have).
    void buildProbeScene(const ReflectionProbe& probe, ProbeScene& out);

  private:
    // key: pass (0 camera only, 1 camera and shadow, 2 shadow only), material, mesh.
    struct Candidate {
        uint64_t key;
        int instance;
    };

    void collect(Scene& scene);
    void buildCamera(const Camera& camera, int width, int height, FrameData& frame);
    void buildLights(const BuildOptions& options, const Camera* camera, FrameData& frame);
    void buildEnvironment(Scene& scene, FrameData& frame);
    void buildFogVolumes(FrameData& frame);
    void buildPost(const Camera& camera, FrameData& frame);
    void buildRenderers(const Camera& camera, FrameData& frame);
    void buildParticles(FrameData& frame);
    static InstanceData instanceOf(const MeshRenderer& r);
    const Bounds& boundsOf(const MeshHandle& mesh);

    struct CachedBounds {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        Bounds bounds;
    };
    std::unordered_map<const Mesh*, CachedBounds> bounds_;
    int boundsSweep_ = 0;

    // Scratch kept between frames so a steady scene allocates nothing.
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<BillboardSource*> particleSystems_;
    std::vector<Billboard> billboards_;
    std::vector<FogVolume*> fogVolumes_;
    std::vector<PostProcessVolume*> postVolumes_;
    std::vector<ReflectionProbe*> probes_;
    std::vector<std::pair<uint64_t, int>> probeOrder_;
    std::vector<std::pair<float, FogVolume*>> fogOrder_;
    std::unordered_map<const FogVolume*, Vec3>
        fogDrift_;  // noise offset blown along by each volume's wind
    std::vector<Candidate> candidates_;
    std::vector<InstanceData> unsorted_;
    std::vector<MeshHandle> meshes_;  // per unsorted instance
    std::vector<Light*> directional_, points_;
    std::vector<std::pair<float, int>> lightOrder_, particleOrder_;
    std::vector<ParticleInstance> particleScratch_;
    std::array<Vec4, 6> frustum_{};
    std::array<Vec4, 4> shadowSides_{};
    Vec3 cameraPosition_{0.0f}, cameraForward_{0, 0, 1};
};

// Planes (normal xyz pointing inwards, w offset) of a view-projection matrix.
std::array<Vec4, 6> frustumPlanes(const Mat4& viewProj);
// A world box against the planes: false when it lies wholly outside one.
bool boxInside(const Vec4* planes, int planeCount, Vec3 min, Vec3 max);

}  // namespace frost::gl
