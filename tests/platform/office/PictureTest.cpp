#include <gtest/gtest.h>

#include "platform/com/InvokeByName.h"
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
    com::CComVariant height;
    ASSERT_EQ(com::InvokeByName(dispatch.Get(), u"Height", com::DISPATCH_PROPERTYGET, {}, &height),
              com::S_OK);
    EXPECT_EQ(height.vt, com::VT_I4);
    EXPECT_EQ(height.lVal, 423);
}

}  // namespace
}  // namespace quillora::office
