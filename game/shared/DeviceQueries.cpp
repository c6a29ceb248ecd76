#include "game/shared/DeviceQueries.h"

namespace VELKT {

int DeviceQueries::RefreshRate() {
    return refreshRate ? refreshRate() : frost::Device::refreshRate();
}

std::optional<int> DeviceQueries::AndroidSdkLevel() {
    return androidSdkLevel ? androidSdkLevel() : frost::Device::androidSdkLevel();
}

int DeviceQueries::SystemMemoryMB() {
    return systemMemoryMB ? systemMemoryMB() : frost::Device::systemMemoryMB();
}

frost::GraphicsInterface DeviceQueries::GraphicsInterface() {
    return graphicsInterface ? graphicsInterface() : frost::Device::graphicsInterface();
}

bool DeviceQueries::IsDynamicResolutionSupported() {
    switch (GraphicsInterface()) {
        case frost::GraphicsInterface::Null:
        case frost::GraphicsInterface::OpenGLCore:
        case frost::GraphicsInterface::OpenGLES3:
        case frost::GraphicsInterface::OpenGLES2:
            return false;
        // Interfaces not listed above count as supported, including one added to the enum later.
        default:
            return true;
    }
}

void DeviceQueries::Reset() {
    refreshRate = nullptr;
    androidSdkLevel = nullptr;
    systemMemoryMB = nullptr;
    graphicsInterface = nullptr;
}

}  // namespace VELKT
