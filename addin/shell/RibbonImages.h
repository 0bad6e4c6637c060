#pragma once

#include <cstdint>

#include "platform/HResult.h"
#include "platform/office/Bitmap.h"
#include "platform/office/Picture.h"

namespace quillora::addin {

// The ribbon's pictures: 16 x 16 cells of the add-in's image strips, and colour swatches.
class CImageStrips {
public:
    // Decodes the PNG strips of the add-in's resources; a strip that is missing stays empty.
    void Load();
    // Forgets both strips.
    void Clear();

    // A new picture of cell (column, row) of the ribbon strip; E_INVALIDARG when the strip has
    // no such cell.
    com::HRESULT Cell(int column, int row, office::IPictureDisp** picture) const;

private:
    office::CBitmap m_large;  // the 32-pixel strip
    office::CBitmap m_strip;  // the 16-pixel strip every ribbon image comes from
};

// A new size x size swatch of a Word colour (red in the low byte); Word's automatic colour
// (no colour) is drawn as a grey diagonal cross hatch on a transparent ground.
com::HRESULT CreateColorSwatch(std::int32_t wordColor, int size, office::IPictureDisp** picture);

}  // namespace quillora::addin
