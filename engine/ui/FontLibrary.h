// The UI's named fonts and where they come from: a rounded sans for the
// interface ("ui", "uiBold"), a festive display face for titles ("title") and
// an icon font ("icons"), each from a Debian font package (which an Android
// build packages as assets). open() at start-up
// refuses to go on without any of them.
#pragma once

#include "engine/ui/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace frost {

struct FontSource {
    std::string name;     // what Text.font names
    std::string file;     // "Comfortaa-Regular.ttf"
    std::string folder;   // under a fonts root: "truetype/comfortaa"
    std::string package;  // the Debian package that installs it
};

class FontLibrary {
  public:
    // The fonts the game ships with, in Text.font's numbering order.
    static const std::vector<FontSource>& sources();
    // Roots searched in order: $FROST_FONT_DIR, added folders, the packaged
    // fonts (the generated root's "fonts", an APK's assets), the system's.
    static void addSearchFolder(std::string folder);
    static std::vector<std::string> searchRoots();

    // The file of every source under these roots, in sources() order; false
    // with the first missing file and the package that provides it in `error`.
    static bool locateAll(const std::vector<std::string>& roots, std::vector<std::string>& paths,
                          std::string& error);
    // Opens every font once; false with the missing file and its package in `error`.
    static bool open(std::string& error);
    static bool isOpen();
    // A font by name, opening the library on first use; null if it did not open.
    static Font* find(std::string_view name);
    static Font* get(int index);
    static int indexOf(std::string_view name);  // -1 when unknown
    // Every font forgets its glyphs (after the atlas was cleared).
    static void forgetGlyphs();
};

}  // namespace frost
