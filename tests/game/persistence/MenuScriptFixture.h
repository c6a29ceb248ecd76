// Points the save files at a fresh folder and the settings at local values.
#pragma once

#include "engine/platform/DataFolder.h"
#include "game/persistence/SaveFileStore.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/SettingsValues.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace VELKT::UI::Menu {

// Base of the tests that touch the save files. The folder override, store, settings pointer and
// key outlive a single test, so SetUp and TearDown both set them.
class MenuScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveFileStore::Reset();
        frost::DataFolder::setOverride(folder.path());
        MenuScript::SetSettingsAccess(&settings);
        MenuScript::SetSaveFileCrypto(SaveFileCrypto::Shipped());
    }
    // Runs before the members are destroyed, so the override and the settings pointer are cleared
    // while folder and settings still exist.
    void TearDown() override {
        frost::DataFolder::setOverride({});
        SaveFileStore::Reset();
        MenuScript::SetSettingsAccess(nullptr);
        MenuScript::SetSaveFileCrypto(SaveFileCrypto::Shipped());
    }

    std::filesystem::path File(const char* name) const { return folder / name; }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Binary mode keeps CR and LF as given. The temporary stream closes at the end of the
    // statement, so the bytes are there for the next read.
    static void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Makes every later save fail at the rename, as a full or read-only disk would.
    static void BreakSaves() {
        // Only the rename is replaced, so the steps before it still run for real.
        frost::AtomicFile::Io io = frost::AtomicFile::Io::system();
        io.rename = [](const char*, const char*) {
            errno = EROFS;
            return -1;
        };
        SaveFileStore::SetIo(io);
    }

    frost::test::TempFolder folder;
    SettingsValues settings;
};

}  // namespace VELKT::UI::Menu
