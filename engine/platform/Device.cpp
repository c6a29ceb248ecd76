#include "engine/platform/Device.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <atomic>

namespace frost {
namespace {

// Stays 0 by 0 until a host sets it.
DisplaySize gScreen;
GraphicsInterface gGraphics = GraphicsInterface::Null;
std::atomic<bool> gFallbackLogged{false};

// The display of the window that holds the GL context, else the first.
int currentDisplay() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // SDL reports a failed lookup as a negative index, which the mode query could not use.
    return index < 0 ? 0 : index;
}

// Asked before the display calls, which need the video subsystem running.
bool videoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

DisplaySize Device::displaySize() {
    SDL_DisplayMode mode;
    if (!videoUp() || SDL_GetCurrentDisplayMode(currentDisplay(), &mode) != 0) return {};
    return {mode.w, mode.h};
}

int Device::refreshRate() {
    SDL_DisplayMode mode;
    // SDL gives a rate of 0 when the display does not state one, so success alone is not enough.
    if (videoUp() && SDL_GetCurrentDisplayMode(currentDisplay(), &mode) == 0 &&
        mode.refresh_rate > 0)
        return mode.refresh_rate;
    // exchange returns the previous value, so just the first caller logs, even when several
    // threads get here together.
    if (!gFallbackLogged.exchange(true))
        log::info("Display refresh rate unknown: counting it as " +
                  std::to_string(kFallbackRefreshRate) + " Hz");
    return kFallbackRefreshRate;
}

DisplaySize Device::screenSize() {
    return gScreen;
}
void Device::setScreenSize(DisplaySize size) {
    gScreen = size;
}

BatteryStatus Device::batteryStatus() {
    // SDL has no state that matches NotCharging, so that value is not returned from here.
    switch (SDL_GetPowerInfo(nullptr, nullptr)) {
        case SDL_POWERSTATE_ON_BATTERY:
            return BatteryStatus::Discharging;
        case SDL_POWERSTATE_CHARGING:
            return BatteryStatus::Charging;
        case SDL_POWERSTATE_CHARGED:
            return BatteryStatus::Full;
        default:
            return BatteryStatus::Unknown;  // no battery, or the platform cannot tell
    }
}

float Device::batteryLevel() {
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    // SDL gives -1 for an unknown charge; 73 becomes 0.73.
    return percent < 0 ? -1.0f : float(percent) / 100.0f;
}

int Device::systemMemoryMB() {
    return SDL_GetSystemRAM();
}

GraphicsInterface Device::graphicsInterface() {
    return gGraphics;
}
void Device::setGraphicsInterface(GraphicsInterface api) {
    gGraphics = api;
}

std::string_view Device::graphicsInterfaceName(GraphicsInterface api) {
    switch (api) {
        case GraphicsInterface::Null:
            return "Null";
        case GraphicsInterface::OpenGLCore:
            return "OpenGLCore";
        case GraphicsInterface::OpenGLES3:
            return "OpenGLES3";
        case GraphicsInterface::OpenGLES2:
            return "OpenGLES2";
        case GraphicsInterface::Vulkan:
            return "Vulkan";
    }
    // Reached only by a value outside the enum. With no default above, the compiler can warn when
    // a new enumerator lacks a name.
    return "Null";
}

std::optional<int> Device::androidSdkLevel() {
#ifdef __ANDROID__
    int level = SDL_GetAndroidSDKVersion();
    if (level > 0) return level;
#endif
    return std::nullopt;
}

}  // namespace frost
