// Ribbon images and swatches.
#include "platform/office/Png.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillora::office::CBitmap bitmap;
    quillora::office::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size),
                                &bitmap);
    return 0;
}
