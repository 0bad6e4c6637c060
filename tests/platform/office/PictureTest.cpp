#include <gtest/gtest.h>

#include "platform/office/Picture.h"

namespace quillora::office {
namespace {

using com::ComPtr;

TEST(PictureTest, OwnsItsBitmapAndReportsItsSize) {
    ComPtr<IPictureDisp> picture;
    ASSERT_EQ(CreatePicture(CBitmap(16, 16, {1, 2, 3, 255}), picture.Put()), com::S_OK);
    const CBitmap* bitmap = nullptr;
    ASSERT_EQ(picture->get_Bitmap(&bitmap), com::S_OK);
    EXPECT_EQ(bitmap->Pixel(15, 15), (Rgba{1, 2, 3, 255}));
    std::int16_t type = 0;
    std::int32_t width = 0;
    picture->get_Type(&type);
    picture->get_Width(&width);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    EXPECT_EQ(width, 423);  // 16 pixels at 96 per inch, in hundredths of a millimetre

    // Read by name through IDispatch, as a host reads the pictures it is handed.
    ComPtr<com::IDispatch> dispatch = picture.As<com::IDispatch>();
    ASSERT_TRUE(dispatch);
    std::u16string name = u"Height";
    char16_t* names[] = {name.data()};
    com::DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(com::GUID_NULL, names, 1, 0, &id), com::S_OK);
    com::DISPPARAMS none{nullptr, nullptr, 0, 0};
    com::CComVariant height;
    ASSERT_EQ(dispatch->Invoke(id, com::GUID_NULL, 0, com::DISPATCH_PROPERTYGET, &none, &height,
                               nullptr, nullptr),
              com::S_OK);
    EXPECT_EQ(height.vt, com::VT_I4);
    EXPECT_EQ(height.lVal, 423);
}

}  // namespace
}  // namespace quillora::office
