#pragma once

#include <cstdint>

#include "platform/Export.h"
#include "platform/com/Dispatch.h"
#include "platform/office/Bitmap.h"

namespace quillora::office {

using com::HRESULT;
using com::IID;

// Picture kinds as pictures report them.
inline constexpr std::int16_t PICTYPE_BITMAP = 1;

// A picture handed to the host (ribbon images). It owns its bitmap.
class IPictureDisp : public com::IDispatch {
public:
    static constexpr IID kIid = com::GuidLiteral("7BF80981-BF32-101A-8BBB-00AA00300CAB");

    // PICTYPE_BITMAP.
    virtual HRESULT get_Type(std::int16_t* type) = 0;
    // Width in HIMETRIC units (hundredths of a millimetre, at 96 pixels per inch).
    virtual HRESULT get_Width(std::int32_t* width) = 0;
    // Height in HIMETRIC units.
    virtual HRESULT get_Height(std::int32_t* height) = 0;
    // The bitmap the picture owns; valid while the picture lives.
    virtual HRESULT get_Bitmap(const CBitmap** bitmap) = 0;

protected:
    ~IPictureDisp() = default;
};

// A new picture that owns `bitmap`, as a bitmap picture made to own its handle.
QPLATFORM_API HRESULT CreatePicture(CBitmap bitmap, IPictureDisp** picture);

}  // namespace quillora::office
