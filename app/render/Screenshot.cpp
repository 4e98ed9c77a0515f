/*
 * Reads the current framebuffer back into memory and encodes it as a PNG. SaveScreenshot chains
 * the other two functions: ReadPixels hands over top-down RGBA bytes, and SavePng checks their
 * count against the size before it writes. An empty window therefore ends in an error message
 * instead of a file.
 */
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "app/render/Renderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace app {

std::vector<uint8_t> ReadPixels(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    const size_t row = size_t(size.x) * 4;
    std::vector<uint8_t> pixels(row * size_t(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, pictures top-down; the picture is opaque whatever alpha was left.
    std::vector<uint8_t> flipped(pixels.size());
    // With a height of 3, row 0 is filled from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < size.y; ++y) {
        const uint8_t* src = pixels.data() + row * size_t(size.y - 1 - y);
        uint8_t* dst = flipped.data() + row * size_t(y);
        for (size_t i = 0; i < row; i += 4) {
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i + 2];
            dst[i + 3] = 255;
        }
    }
    return flipped;
}

bool SavePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba,
             std::string& error) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() != size_t(size.x) * size_t(size.y) * 4) {
        error = "screenshot: the window has no size";
        return false;
    }
    // The last argument is the stride in bytes: 4 per pixel, no padding between rows.
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        error = "cannot write screenshot " + path;
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path, glm::ivec2 size, std::string& error) {
    return SavePng(path, size, ReadPixels(size), error);
}

}  // namespace app
