/*
 * Builds the ribbon's pictures: Load decodes two PNG resources into bitmaps, Cell cuts one cell
 * from the 16-pixel strip and wraps it as a picture, and CreateColorSwatch paints a square in one
 * Word colour. Cell reads only the strip that Load filled, so it depends on Load having run and on
 * Clear not having run since.
 */
#include "addin/shell/RibbonImages.h"

#include "addin/shell/Identifiers.h"
#include "platform/office/Png.h"
#include "platform/win/Resources.h"
#include "quillora/CustomStyle.h"

namespace quillora::addin {

namespace {

// A missing resource and a failed decode both give an empty bitmap rather than an error.
office::CBitmap LoadStrip(int resource) {
    office::CBitmap strip;
    if (const auto png = win::ModuleResources().Find("PNG", resource)) {
        if (com::Failed(office::DecodePng(*png, &strip))) {
            strip = {};
        }
    }
    return strip;
}

// Splits a colour value with red in the low byte: 0x0000FF gives red 255, green 0, blue 0, with
// alpha 255.
office::Rgba Opaque(std::uint32_t colorRef) {
    return {static_cast<std::uint8_t>(colorRef & 0xFF),
            static_cast<std::uint8_t>((colorRef >> 8) & 0xFF),
            static_cast<std::uint8_t>((colorRef >> 16) & 0xFF), 0xFF};
}

}  // namespace

void CImageStrips::Load() {
    m_large = LoadStrip(kLargeImageStripResource);
    m_strip = LoadStrip(kImageStripResource);
}

void CImageStrips::Clear() {
    m_large = {};
    m_strip = {};
}

com::HRESULT CImageStrips::Cell(int column, int row, office::IPictureDisp** picture) const {
    if (picture == nullptr) {
        return com::E_POINTER;
    }
    auto cell = office::CutCell(m_strip, column, row);
    if (!cell) {
        return com::E_INVALIDARG;
    }
    return office::CreatePicture(std::move(*cell), picture);
}

com::HRESULT CreateColorSwatch(std::int32_t wordColor, int size, office::IPictureDisp** picture) {
    if (picture == nullptr) {
        return com::E_POINTER;
    }
    office::CBitmap swatch(size, size);
    if (wordColor == CCustomStyle::kNoColor) {
        swatch.FillHatch(office::HatchStyle::DiagonalCross, Opaque(0xCCCCCC));
    } else {
        swatch.Fill(Opaque(static_cast<std::uint32_t>(wordColor)));
    }
    return office::CreatePicture(std::move(swatch), picture);
}

}  // namespace quillora::addin
