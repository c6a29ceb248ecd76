/*
 * Checks that an image's size and bytes agree, then writes it through stb.
 */
#include "engine/render/Renderer.h"

#include <stb/stb_image_write.h>

namespace frost {

bool writePng(const std::string& path, const PixelImage& image, std::string& error) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "no pixels to write";
        return false;
    }
    // GL rows run bottom-up; PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    // The last argument is the row stride in bytes.
    int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                            image.width * 4);
    // The flip flag is global to stb, so it goes back to 0 before the result is checked.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace frost
