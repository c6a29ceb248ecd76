// The materials a game names for its renderers, and the names of the
// per-object values its renderers carry. The engine knows only "Standard";
// the game defines the rest at start-up, before the first frame.
#pragma once

#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace frost {

// How a material bends its vertices.
enum class VertexAnimation : int { None = 0, Movement = 1, Wind = 2 };

struct MaterialLook {
    VertexAnimation animation = VertexAnimation::None;
    float gloss = 0.1f;    // 0 matte .. 1 mirror-like highlight
    float rim = 0.5f;      // how strongly the sky outlines its silhouette
    float sparkle = 0.0f;  // glints in the sun (snow); also keeps low sun from tinting it like sand
    float reflection = 0.0f;  // how much of the reflection probe's cube shows (ice)
};

// Property names (MeshRenderer::properties) the renderer reads per object;
// an empty name leaves that value at its default.
struct MaterialChannels {
    std::string movement;          // vec4 the Movement animation reads
    std::string accent1, accent2;  // colours of the Accent1 and Accent2 parts
    Color accent1Default = Color(1.0f, 0.18f, 0.12f), accent2Default = Color(1.0f, 0.72f, 0.2f);
    std::string emission;  // colour of the Emission parts
    std::string level;     // float the Gauge parts fill up to
    std::string skin;      // colour the Skin parts take when set
};

class MaterialLibrary {
  public:
    // Adds or replaces a material; returns its index (0 is "Standard").
    static int define(const std::string& name, const MaterialLook& look);
    // The index of a material; unknown and empty names give 0, "Standard".
    static int find(const std::string& name);
    static const MaterialLook& look(int index);
    static int count();

    static void setChannels(const MaterialChannels& channels);
    static const MaterialChannels& channels();

    // Back to "Standard" alone and no channels.
    static void reset();
};

}  // namespace frost
