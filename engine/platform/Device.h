// What the game asks about the device it runs on: display, battery, memory,
// graphics interface, Android version. Every query answers something on any
// platform (a desktop says "not Android", a machine without a battery says so).
#pragma once

#include <optional>
#include <string_view>

namespace frost {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

enum class GraphicsInterface { Null, OpenGLCore, OpenGLES3, OpenGLES2, Vulkan };

struct DisplaySize {
    int width = 0, height = 0;
};

class Device {
  public:
    // The display the game window is on (the first one before a window exists).
    // Empty size without a video subsystem.
    static DisplaySize displaySize();
    // Its refresh rate in Hz; a display that does not say (virtual and
    // offscreen displays, no video subsystem) counts as 60, logged once.
    static int refreshRate();
    static constexpr int kFallbackRefreshRate = 60;

    // The drawable the game renders to, in pixels; hosts set it (headless: the
    // size asked for on the command line).
    static DisplaySize screenSize();
    static void setScreenSize(DisplaySize size);

    static BatteryStatus batteryStatus();
    // 0..1, or -1 when the platform does not know.
    static float batteryLevel();

    // Installed memory in MB.
    static int systemMemoryMB();

    // What the host created; Null until then and when headless.
    static GraphicsInterface graphicsInterface();
    static void setGraphicsInterface(GraphicsInterface api);
    static std::string_view graphicsInterfaceName(GraphicsInterface api);

    // Android's SDK level; nullopt when not running on Android.
    static std::optional<int> androidSdkLevel();
};

}  // namespace frost
