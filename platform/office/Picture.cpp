#include "platform/office/Picture.h"

#include <utility>

#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"
#include "platform/office/OfficeTypeLib.h"

namespace quillora::office {

namespace {

// HIMETRIC units per pixel at 96 pixels per inch: 2540 / 96.
std::int32_t PixelsToHimetric(int pixels) {
    return (pixels * 2540 + 48) / 96;
}

class CPicture final : public com::CComObjectBase<CPicture, IPictureDisp> {
public:
    explicit CPicture(CBitmap bitmap) : m_bitmap(std::move(bitmap)) {}

    HRESULT get_Type(std::int16_t* type) override {
        if (type == nullptr) {
            return com::E_POINTER;
        }
        *type = PICTYPE_BITMAP;
        return com::S_OK;
    }
    HRESULT get_Width(std::int32_t* width) override {
        if (width == nullptr) {
            return com::E_POINTER;
        }
        *width = PixelsToHimetric(m_bitmap.Width());
        return com::S_OK;
    }
    HRESULT get_Height(std::int32_t* height) override {
        if (height == nullptr) {
            return com::E_POINTER;
        }
        *height = PixelsToHimetric(m_bitmap.Height());
        return com::S_OK;
    }
    HRESULT get_Bitmap(const CBitmap** bitmap) override {
        if (bitmap == nullptr) {
            return com::E_POINTER;
        }
        *bitmap = &m_bitmap;
        return com::S_OK;
    }

    const com::CDispatchMap<IPictureDisp>& DispatchMap() const {
        static const com::CDispatchMap<IPictureDisp> map = [] {
            com::CDispatchMap<IPictureDisp> bound(OfficeTypeLibrary(), u"Picture");
            bound.Bind<&IPictureDisp::get_Type>(u"Type", com::MemberKind::PropertyGet)
                .Bind<&IPictureDisp::get_Width>(u"Width", com::MemberKind::PropertyGet)
                .Bind<&IPictureDisp::get_Height>(u"Height", com::MemberKind::PropertyGet);
            return bound;
        }();
        return map;
    }

private:
    CBitmap m_bitmap;
};

}  // namespace

HRESULT CreatePicture(CBitmap bitmap, IPictureDisp** picture) {
    return CPicture::CreateInstance(IPictureDisp::kIid, reinterpret_cast<void**>(picture),
                                    std::move(bitmap));
}

}  // namespace quillora::office
