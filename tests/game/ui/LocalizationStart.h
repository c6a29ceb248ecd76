// Starts the process-wide localisation system from a strings folder and waits,
// draining the main-thread queue, until its completion has arrived.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ContentReader.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/localization/LocalizationSystem.h"

namespace VELKT::UI::testing {

inline std::filesystem::path ShippedStrings() {
    return frost::ContentReader::path("strings");
}

inline void StartLocalization(const std::filesystem::path& folder,
                              std::vector<std::string> deviceLanguages) {
    auto& system = frost::LocalizationSystem::main();
    system.reset();
    ASSERT_TRUE(system.initialize({folder, std::move(deviceLanguages)}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!system.isInitialized() && std::chrono::steady_clock::now() < deadline) {
        frost::MainThreadQueue::main().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(system.isInitialized()) << "localization never completed";
}

}  // namespace VELKT::UI::testing
