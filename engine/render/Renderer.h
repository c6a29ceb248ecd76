// Draws a scene's render data components. The window host's render hook calls
// render() once per frame with the scene that is current; the GL backend in
// gl/ draws, the null backend does nothing, so headless runs and the game code
// behave the same either way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frost {

class Scene;

// What the last frame cost on the CPU side, as the backend submitted it.
struct RenderStats {
    int drawCalls = 0;
    int stateChanges =
        0;  // program, vertex array, texture, framebuffer and fixed-function switches
    int triangles = 0;
    int visibleRenderers = 0;
    int shadowCasters = 0;
    int pointLights = 0;
    int particles = 0;
    int probeFaces = 0;             // reflection-probe cube faces drawn
    double buildMilliseconds = 0;   // culling, batching, instance data
    double submitMilliseconds = 0;  // issuing the GL commands
};

// RGBA8 pixels, rows bottom-up as GL reads them.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // Top-left origin, as image files and screen points disagree on y.
    const uint8_t* pixelFromTop(int x, int y) const {
        return &rgba[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     4];
    }
};

// The material channel a mesh vertex carries in uv.x (uv.y is a weight: how
// far a tip sways in the wind, or where along a reload gauge it sits). Both
// backends and the procedural art agree on these numbers.
enum class MeshPart : int {
    Plain = 0,     // lit by the scene
    Accent1 = 1,   // glows in the first accent colour (MaterialChannels)
    Accent2 = 2,   // glows in the second accent colour
    Emission = 3,  // glows in the emission colour (black when unset)
    Skin = 4,      // takes the skin colour when set
    Gauge = 5,     // lit up to the gauge level along its weight
    Glow = 6,      // always glows in its vertex colour
    Water = 7,     // open water: rippling highlights, fading into the sky's haze far out
    Ribbon = 8,    // satin: lit vertex colour with a sheen of the reflection probe
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Draws the scene's main camera into the current framebuffer of
    // width × height pixels. Without a camera only the clear colour shows.
    virtual void render(Scene& scene, int width, int height) = 0;
    // The framebuffer as the last render() left it; false when the backend
    // keeps no pixels (the null backend).
    virtual bool readPixels(PixelImage& out) = 0;
    virtual const RenderStats& stats() const = 0;
    virtual const char* name() const = 0;
};

// Writes an image as PNG, top row first; false and a reason in `error` when it cannot.
bool writePng(const std::string& path, const PixelImage& image, std::string& error);

}  // namespace frost
