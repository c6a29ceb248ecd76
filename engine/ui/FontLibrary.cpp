/*
 * Finds the font files, opens them and hands out pointers to them, all through one process-wide
 * state. open() locates the complete set before it loads the first font, so a missing file costs
 * no loading. Fonts are stored in sources() order, which lets indexOf() on the source list serve
 * as an index into them. The first attempt is final: its outcome is remembered, so search folders
 * have to be added before it.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace frost {
namespace {

// When ok is true, fonts holds one entry per source, in the same order; after a failure it is
// empty.
struct State {
    std::vector<std::string> folders;
    std::vector<std::unique_ptr<Font>> fonts;
    bool tried = false;
    bool ok = false;
    std::string error;  // why open() failed, for every later call
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::vector<std::string> FontLibrary::searchRoots() {
    std::vector<std::string> out;
    if (const char* dir = std::getenv("FROST_FONT_DIR"); dir && *dir) out.emplace_back(dir);
    for (const std::string& f : state().folders) out.push_back(f);
    // Packaged with the build products: the APK's assets on Android, where no
    // system folder has our fonts.
    out.push_back(ContentReader::generatedPath("fonts").string());
    out.emplace_back("/usr/share/fonts");
    out.emplace_back("/usr/local/share/fonts");
    return out;
}

namespace {

// The first root holding the file wins, whether in the packaged subfolder or directly in the root,
// so a flat folder of fonts works as an override. An empty result means not found.
std::string locate(const FontSource& source, const std::vector<std::string>& roots) {
    namespace fs = std::filesystem;
    for (const std::string& root : roots)
        for (const fs::path& p :
             {fs::path(root) / source.folder / source.file, fs::path(root) / source.file})
            if (ContentReader::exists(p)) return p.string();
    return {};
}

}  // namespace

const std::vector<FontSource>& FontLibrary::sources() {
    static const std::vector<FontSource> list = {
        {"ui", "Comfortaa-Regular.ttf", "truetype/comfortaa", "fonts-comfortaa"},
        {"uiBold", "Comfortaa-Bold.ttf", "truetype/comfortaa", "fonts-comfortaa"},
        {"title", "lobster.otf", "opentype/lobster", "fonts-lobster"},
        {"icons", "materialdesignicons-webfont.ttf", "truetype/materialdesignicons-webfont",
         "fonts-materialdesignicons-webfont"},
    };
    return list;
}

bool FontLibrary::locateAll(const std::vector<std::string>& roots, std::vector<std::string>& paths,
                            std::string& error) {
    paths.clear();
    for (const FontSource& source : sources()) {
        std::string path = locate(source, roots);
        if (path.empty()) {
            error = "UI font \"" + source.file + "\" not found: install the Debian package " +
                    source.package + " (scripts/install-deps)";
            return false;
        }
        paths.push_back(std::move(path));
    }
    return true;
}

void FontLibrary::addSearchFolder(std::string folder) {
    state().folders.push_back(std::move(folder));
}

bool FontLibrary::open(std::string& error) {
    State& s = state();
    if (s.tried) {
        if (!s.ok) error = s.error;
        return s.ok;
    }
    // Set before the work starts, so a failure is not retried and get() does not search the disk
    // again on later calls.
    s.tried = true;
    std::vector<std::string> paths;
    if (!locateAll(searchRoots(), paths, error)) {
        log::error(error);
        s.error = error;
        return false;
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        const FontSource& source = sources()[i];
        auto font = Font::open(paths[i], error);
        if (!font) {
            // The right side is built before the assignment, so the reason from Font::open
            // survives at the end of the message.
            error = "UI font \"" + source.file + "\" (package " + source.package + "): " + error;
            log::error(error);
            s.error = error;
            s.fonts.clear();
            return false;
        }
        s.fonts.push_back(std::move(font));
    }
    // Display faces borrow what they lack (Czech carons in the title face) from the UI face.
    for (size_t i = 1; i < s.fonts.size(); ++i)
        if (sources()[i].name != "icons") s.fonts[i]->setFallback(s.fonts[0].get());
    s.ok = true;
    return true;
}

bool FontLibrary::isOpen() {
    return state().ok;
}

int FontLibrary::indexOf(std::string_view name) {
    const auto& list = sources();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

Font* FontLibrary::get(int index) {
    State& s = state();
    // The error text can be dropped here: open() has logged it, and an empty font list makes the
    // lookup below return null.
    if (!s.tried) {
        std::string error;
        open(error);
    }
    if (index < 0 || index >= static_cast<int>(s.fonts.size())) return nullptr;
    return s.fonts[static_cast<size_t>(index)].get();
}

// The fonts are cleared together because borrowed glyphs are copies: the borrower's cache refers
// to the same atlas regions as the lender's.
void FontLibrary::forgetGlyphs() {
    for (auto& f : state().fonts) f->forgetGlyphs();
}

Font* FontLibrary::find(std::string_view name) {
    return get(indexOf(name));
}

}  // namespace frost
