#include "platform/office/Png.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace quillora::office {
namespace {

// Ribbon strips and swatches are small. A header may claim any size in a few bytes, so the
// claim is checked before anything is allocated: sides that fit an int, and no more pixels
// than a 4096 x 4096 picture (64 MiB decoded).
constexpr std::uint64_t kMaxPixels = 4096 * 4096;

bool SizeAllowed(const png_image& image) {
    return image.width != 0 && image.height != 0 && image.width <= 0x7FFF &&
           image.height <= 0x7FFF &&
           static_cast<std::uint64_t>(image.width) * image.height <= kMaxPixels;
}

}  // namespace

com::HRESULT DecodePng(std::string_view bytes, CBitmap* bitmap) {
    if (bitmap == nullptr) {
        return com::E_POINTER;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return com::E_INVALIDARG;
    }
    image.format = PNG_FORMAT_RGBA;
    if (!SizeAllowed(image)) {
        png_image_free(&image);
        return com::E_INVALIDARG;
    }
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return com::E_INVALIDARG;
    }
    CBitmap decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < decoded.Height(); ++y) {
        for (int x = 0; x < decoded.Width(); ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4;
            decoded.SetPixel(x, y, {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]});
        }
    }
    *bitmap = std::move(decoded);
    return com::S_OK;
}

}  // namespace quillora::office
