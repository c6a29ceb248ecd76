// The developer camera tool on the game camera's object: screenshots of the
// screen and photos rendered at a set size, written as PNG to a folder on the
// desktop, plus the camera's three depth-of-field focus choices. Developer
// controls call it; the game never does. The renderer hands pixels over
// through the two hooks; without them (headless) nothing is written.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace frost {
class Camera;
}

namespace VELKT {

class ScreenshotCamera : public frost::Component {
  public:
    // RGBA8 pixels, top row first.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    // The last frame on screen.
    static inline std::function<bool(Image&)> captureScreen;
    // `camera` drawn into a width × height target, cleared fully transparent
    // when asked (else with its background colour).
    static inline std::function<bool(const frost::Camera&, int width, int height, bool transparent,
                                     Image&)>
        renderCamera;
    // Whether the renderer works in linear colour (photos then need gamma).
    static inline bool linearColorSpace = true;
    // Stands in for the desktop folder (tests, machines without one).
    static inline std::filesystem::path desktopOverride;

    int32_t width = 3840;
    int32_t height = 2160;
    std::string folder = "Screenshots";
    std::string filenamePrefix = "screenshot";
    bool ensureTransparentBackground = false;
    bool gammaCorrection = false;

    void reflect(frost::Fields& f) override;

    bool TakeScreenshot();
    bool TakePhoto();
    void FocusTree();
    void FocusSanta();
    void FocusCenter();

    // desktop / folder / prefix_yyMMdd_HHmmss.png, with the characters paths
    // and file names cannot hold replaced by "_".
    std::filesystem::path FilePath(const std::tm& localTime) const;
    static std::filesystem::path DesktopFolder();
    static std::string CleanFolder(std::string folder);
    static std::string CleanFileName(std::string name);
    // One 8-bit channel from linear to gamma (sRGB) space.
    static uint8_t LinearToGamma(uint8_t linear);

  private:
    std::filesystem::path PathNow() const;
    static bool Write(const std::filesystem::path& path, const Image& image, bool alpha,
                      std::string& error);
};

}  // namespace VELKT
