#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quillora::addin {

// The colours every ribbon gallery offers, as Word colours (red in the low byte): six rows of
// ten, the ten base colours first and then lighter and darker shades of them.
// clang-format off
inline constexpr std::array<std::int32_t, 60> kColorPalette = {
    0xFFFFFF, 0x000000, 0xE1ECEE, 0x794215, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7,
    0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xF0D9C6, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD,
    0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE5CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE9DEB7, 0xB5D5FB,
    0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA,
    0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x353895, 0x3D9276, 0x7A495F, 0x9B8531, 0x0A6CE3,
    0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x242563, 0x296250, 0x51313F, 0x675820, 0x064997,
};
// clang-format on

// Items of the first row are drawn smaller than the shades below them.
inline constexpr int kFirstRowSwatchSize = 10;
inline constexpr int kSwatchSize = 16;

// The palette entry at `index`, or nothing for an index outside the palette.
inline std::optional<std::int32_t> PaletteColor(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(kColorPalette.size())) {
        return std::nullopt;
    }
    return kColorPalette[static_cast<std::size_t>(index)];
}

// The first palette index holding `color`, or nothing.
inline std::optional<std::int32_t> PaletteIndex(std::int32_t color) {
    for (std::size_t i = 0; i < kColorPalette.size(); ++i) {
        if (kColorPalette[i] == color) {
            return static_cast<std::int32_t>(i);
        }
    }
    return std::nullopt;
}

}  // namespace quillora::addin
