// Points the save files at a fresh folder and the settings at local values.
#pragma once

#include "engine/platform/DataFolder.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/SettingsValues.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace VELKT::UI::Menu {

class MenuScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frost::DataFolder::setOverride(folder.path());
        MenuScript::SetSettingsAccess(&settings);
        MenuScript::SetSaveFileCrypto(SaveFileCrypto::Shipped());
    }
    void TearDown() override {
        frost::DataFolder::setOverride({});
        MenuScript::SetSettingsAccess(nullptr);
        MenuScript::SetSaveFileCrypto(SaveFileCrypto::Shipped());
    }

    std::filesystem::path File(const char* name) const { return folder / name; }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    frost::test::TempFolder folder;
    SettingsValues settings;
};

}  // namespace VELKT::UI::Menu
