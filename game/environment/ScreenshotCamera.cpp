/*
 * Turns pixels from the renderer hooks into time-stamped PNG files. TakeScreenshot saves the
 * current screen with its alpha; TakePhoto renders the camera at the set size and may convert
 * colours first. Both build the path with PathNow and save through Write, and both log the outcome
 * and return whether a file was written. The focus methods just pass the request to the game
 * camera script on the same object.
 */
#include "game/environment/ScreenshotCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/camera/GameCameraScript.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace VELKT {
namespace {

// The cast keeps bytes of 128 and above, as in UTF-8 names, from turning negative and being taken
// for control characters.
bool InvalidInPath(char c) {
    return static_cast<unsigned char>(c) < 32 || c == '"' || c == '<' || c == '>' || c == '|';
}

bool InvalidInFileName(char c) {
    return InvalidInPath(c) || c == ':' || c == '*' || c == '?' || c == '\\' || c == '/';
}

}  // namespace

void ScreenshotCamera::reflect(frost::Fields& f) {
    f("width", width)("height", height)("folder", folder)("filenamePrefix", filenamePrefix)(
        "ensureTransparentBackground", ensureTransparentBackground)("gammaCorrection",
                                                                    gammaCorrection);
}

// Slashes inside the name survive, so "a/b/" becomes the nested folder "a/b".
std::string ScreenshotCamera::CleanFolder(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    for (char& c : folder)
        if (InvalidInPath(c)) c = '_';
    return folder;
}

std::string ScreenshotCamera::CleanFileName(std::string name) {
    for (char& c : name)
        if (InvalidInFileName(c)) c = '_';
    return name;
}

// The first usable choice wins: the override, XDG_DESKTOP_DIR, Desktop under HOME, then the
// working directory. Variables set to empty text count as unset.
std::filesystem::path ScreenshotCamera::DesktopFolder() {
    if (!desktopOverride.empty()) return desktopOverride;
    const char* desktop = std::getenv("XDG_DESKTOP_DIR");
    if (desktop && *desktop) return desktop;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / "Desktop";
    return std::filesystem::current_path();
}

std::filesystem::path ScreenshotCamera::FilePath(const std::tm& localTime) const {
    // The stamp takes 13 characters and a terminator, well within the buffer.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%y%m%d_%H%M%S", &localTime);
    return DesktopFolder() / CleanFolder(folder) /
           (CleanFileName(filenamePrefix) + "_" + stamp + ".png");
}

std::filesystem::path ScreenshotCamera::PathNow() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FilePath(local);
}

// Applies the sRGB curve, which lifts dark values most: 1 becomes 13, 128 becomes 188, and 0 and
// 255 stay put. Among 8-bit inputs just 0 falls on the straight part.
uint8_t ScreenshotCamera::LinearToGamma(uint8_t linear) {
    double c = linear / 255.0;
    double g = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(std::clamp(g, 0.0, 1.0) * 255.0));
}

// On failure the reason goes into error and false is returned; on success error is left as it was.
bool ScreenshotCamera::Write(const std::filesystem::path& path, const Image& image, bool alpha,
                             std::string& error) {
    // Checked before the pixels are read, as the loops and the encoder trust the size. Widening to
    // size_t before multiplying avoids int overflow on large images.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "the renderer gave no pixels";
        return false;
    }
    std::error_code ec;
    // Makes missing parent folders too; a folder that already exists is no error, and failures
    // arrive in ec instead of as an exception.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    int comp = alpha ? 4 : 3;
    std::vector<uint8_t> packed;
    const uint8_t* data = image.rgba.data();
    // Without alpha each 4-byte pixel is packed to its first 3 bytes, so 3840 × 2160 needs
    // 24883200 bytes. packed must outlive the write, because data points into it.
    if (!alpha) {
        packed.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            packed.insert(packed.end(), &image.rgba[i], &image.rgba[i] + 3);
        data = packed.data();
    }
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, comp, data,
                        image.width * comp)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool ScreenshotCamera::TakeScreenshot() {
    std::filesystem::path path = PathNow();
    Image image;
    // This text stands when the hook is absent or returns false; Write replaces it with its own
    // reason.
    std::string error = "no renderer to capture the screen";
    if (captureScreen && captureScreen(image) && Write(path, image, true, error)) {
        frost::log::info("Screenshot saved to:\n" + path.string());
        return true;
    }
    frost::log::error("Screenshot failed: " + error);
    return false;
}

bool ScreenshotCamera::TakePhoto() {
    frost::Camera* camera = getComponent<frost::Camera>();
    std::string error = "no camera on the screenshot object";
    if (!camera) {
        frost::log::error("Photo failed: " + error);
        return false;
    }
    error = "no renderer to draw the photo";
    Image image;
    // Twice: the first frame of a fresh target can still miss effects that
    // build up over frames.
    bool rendered = renderCamera &&
                    renderCamera(*camera, width, height, ensureTransparentBackground, image) &&
                    renderCamera(*camera, width, height, ensureTransparentBackground, image);
    // Needs both flags. Every fourth byte is alpha, which is coverage and not colour, so it keeps
    // its value.
    if (rendered && linearColorSpace && gammaCorrection)
        for (size_t i = 0; i < image.rgba.size(); ++i)
            if (i % 4 != 3) image.rgba[i] = LinearToGamma(image.rgba[i]);
    std::filesystem::path path = PathNow();
    if (rendered && Write(path, image, ensureTransparentBackground, error)) {
        frost::log::info("Photo saved to:\n" + path.string());
        return true;
    }
    frost::log::error("Photo failed: " + error);
    return false;
}

// Does nothing when the object has no GameCameraScript; the two methods below do the same.
void ScreenshotCamera::FocusTree() {
    if (GameCameraScript* camera = getComponent<GameCameraScript>())
        camera->DepthOfFieldFocusTree();
}

void ScreenshotCamera::FocusSanta() {
    if (GameCameraScript* camera = getComponent<GameCameraScript>())
        camera->DepthOfFieldFocusSanta();
}

void ScreenshotCamera::FocusCenter() {
    if (GameCameraScript* camera = getComponent<GameCameraScript>())
        camera->DepthOfFieldFocusCenter();
}

}  // namespace VELKT
