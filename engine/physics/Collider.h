// Collider components: the shapes an object has in its scene's physics world.
// A collider joins the world when it is enabled on an active object and leaves
// it when disabled, deactivated or destroyed (trigger exits go to both sides).
// It follows its object's world transform: position, rotation and scale (boxes
// and meshes scale per axis; spheres by the largest axis; capsules by the
// largest axis across them and by their own axis along them).
//
// Without a Rigidbody a collider is static until its object moves in two
// different steps (placing it right after creation keeps it static); from then
// on it is a kinematic body synced from the transform before each step, so
// triggers and contacts see navigation agents and animated objects.
//
// Geometry is readable for tools and the navigation build:
// appendTriangles() gives the surface in the object's space or in world space.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace frost {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsEntry;
class BodySync;
class TriggerDiff;
}  // namespace detail

class Collider : public Component {
  public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };
    enum class Space { Object, World };

    ~Collider() override;

    virtual Kind kind() const = 0;

    // Offset of the shape from the object's origin, in the object's space (scaled with it).
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    // A trigger reports enter/exit and never pushes; ray casts skip it when asked.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Solid colliders of the same group above 0 pass through each other: for
    // crowds that keep their members apart themselves. 0 meets everything.
    int collisionGroup() const { return collisionGroup_; }
    void setCollisionGroup(int group);

    // The enabled Rigidbody on this object that this collider carries, or null
    // (a second collider on a body's object follows it kinematically).
    Rigidbody* attachedRigidbody() const;
    // True while it is part of a physics world.
    bool inWorld() const { return entry_ != nullptr; }
    PhysicsWorld* world() const { return world_; }

    // Shape to object space: translation by center(). World: object's localToWorld() times that.
    Mat4 shapeToWorld() const;

    // Appends the surface as triangles (indices into `vertices`, offset by its
    // size on entry). Exact for boxes, meshes and terrains; spheres and capsules
    // are polyhedra with `segments` around. Winding: cross(b - a, c - a) points
    // out of the solid (up on terrain), as Recast expects.
    void appendTriangles(std::vector<Vec3>& vertices, std::vector<int32_t>& indices,
                         Space space = Space::World, int segments = 12) const;

    void reflect(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

  protected:
    Collider() = default;
    // Copies the settings, never the world registration.
    Collider(const Collider& other);
    // Called by setters when the shape's dimensions change: rebuilt before the next step or query.
    void shapeChanged();
    // Out of its world and back in, so that its pairs form afresh.
    void rejoin();
    // Local (shape space, unscaled) triangles.
    virtual void localTriangles(std::vector<Vec3>& vertices, std::vector<int32_t>& indices,
                                int segments) const = 0;

  private:
    friend class PhysicsWorld;
    friend class detail::BodySync;
    friend class detail::TriggerDiff;
    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    int collisionGroup_ = 0;
    PhysicsWorld* world_ = nullptr;
    detail::PhysicsEntry* entry_ = nullptr;
};

class BoxCollider final : public Collider {
  public:
    Kind kind() const override { return Kind::Box; }
    Vec3 size() const { return size_; }  // full extents along the object's axes
    void setSize(Vec3 size);
    void reflect(Fields& f) override;

  protected:
    void localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& i, int segments) const override;

  private:
    Vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
  public:
    Kind kind() const override { return Kind::Sphere; }
    float radius() const { return radius_; }
    // Cheap to call every frame; unchanged values cost nothing.
    void setRadius(float radius);
    void reflect(Fields& f) override;

  protected:
    void localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& i, int segments) const override;

  private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    Kind kind() const override { return Kind::Capsule; }
    float radius() const { return radius_; }
    void setRadius(float radius);
    // Total height including both caps; at least 2 * radius in effect.
    float height() const { return height_; }
    void setHeight(float height);
    Axis direction() const { return direction_; }
    void setDirection(Axis axis);
    void reflect(Fields& f) override;

  protected:
    void localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& i, int segments) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

// A triangle mesh in the object's space. Static or kinematic; a dynamic body
// needs `convex` (its convex hull is used then).
class MeshCollider final : public Collider {
  public:
    Kind kind() const override { return Kind::Mesh; }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int32_t>& indices() const { return indices_; }  // three per triangle
    void setMesh(std::vector<Vec3> vertices, std::vector<int32_t> indices);
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    void reflect(Fields& f) override;

  protected:
    void localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& i, int segments) const override;

  private:
    std::vector<Vec3> vertices_;
    std::vector<int32_t> indices_;
    bool convex_ = false;
};

// A height field over the object's x/z plane. The object's origin is the
// corner of sample (0, 0); sample (x, z) sits at (x * size.x / (resolutionX - 1),
// heights[z * resolutionX + x], z * size.y / (resolutionZ - 1)). Heights are in
// the object's units (not normalised). Each cell splits along the diagonal from
// (x, z + 1) to (x + 1, z), as Bullet's height field does.
class TerrainCollider final : public Collider {
  public:
    Kind kind() const override { return Kind::Terrain; }
    int resolutionX() const { return resolutionX_; }
    int resolutionZ() const { return resolutionZ_; }
    Vec2 size() const { return size_; }  // extent along x and along z
    const std::vector<float>& heights() const { return heights_; }
    // Needs resolutionX, resolutionZ >= 2 and resolutionX * resolutionZ heights;
    // refused with a log line otherwise.
    bool setHeights(int resolutionX, int resolutionZ, Vec2 size, std::vector<float> heights);
    // Height of the surface at an object-space point (x, z), clamped to the
    // field's edges; matches the collision triangles.
    float heightAt(float x, float z) const;
    void reflect(Fields& f) override;

  protected:
    void localTriangles(std::vector<Vec3>& v, std::vector<int32_t>& i, int segments) const override;

  private:
    int32_t resolutionX_ = 0;
    int32_t resolutionZ_ = 0;
    Vec2 size_{0.0f};
    std::vector<float> heights_;
};

}  // namespace frost
