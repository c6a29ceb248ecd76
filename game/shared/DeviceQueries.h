// The device facts the graphics choices depend on. Each query goes to
// frost::Device unless a stand-in is set (tests play other devices).
#pragma once

#include "engine/platform/Device.h"

#include <functional>
#include <optional>

namespace VELKT {

class DeviceQueries {
  public:
    static inline std::function<int()> refreshRate;
    static inline std::function<std::optional<int>()> androidSdkLevel;
    static inline std::function<int()> systemMemoryMB;
    static inline std::function<frost::GraphicsInterface()> graphicsInterface;

    static int RefreshRate();
    // Empty when not on Android (reading the version fails).
    static std::optional<int> AndroidSdkLevel();
    static int SystemMemoryMB();
    static frost::GraphicsInterface GraphicsInterface();
    // The render pipeline scales resolution only on interfaces that allow it:
    // Vulkan here; not OpenGL (core or ES) and not the null device.
    static bool IsDynamicResolutionSupported();
    // Back to the real device.
    static void Reset();
};

}  // namespace VELKT
