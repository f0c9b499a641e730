// PNG writer (see png_writer.h): Debian's stb_image_write (libstb-dev) compresses the image.
#include "demo/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <cstddef>

// Each pixel is split into three bytes, red first and top byte dropped, so 0x00FF8040 is stored as
// FF, 80, 40.
bool WritePng(const char* path, int width, int height, const std::vector<uint32_t>& rgb) {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A negative size makes `pixels` meaningless, so the signs are tested before the count is
    // used; surplus pixels are ignored.
    if (width <= 0 || height <= 0 || rgb.size() < pixels) return false;
    std::vector<uint8_t> bytes(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        bytes[3 * i] = static_cast<uint8_t>(rgb[i] >> 16);
        bytes[3 * i + 1] = static_cast<uint8_t>(rgb[i] >> 8);
        bytes[3 * i + 2] = static_cast<uint8_t>(rgb[i]);
    }
    stbi_write_png_compression_level = 9;
    // Rows are packed without padding, hence the stride.
    return stbi_write_png(path, width, height, 3, bytes.data(), width * 3) != 0;
}
