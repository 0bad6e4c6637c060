#pragma once

#include <string>
#include <vector>

#include "platform/Export.h"

namespace quillora::ui {

// One installed font family.
struct FontFamily {
    std::u16string faceName;
    bool trueType = false;  // outlines in TrueType or CFF form (scalable outline font)
    bool openType = false;  // OpenType with PostScript outlines (CFF)
};

// The installed font families, each face name once, in the order the font system lists them.
QPLATFORM_API std::vector<FontFamily> EnumFontFamilies();

// The installed family that stands in for `face`: the face itself when installed, else the
// closest installed family (Chinese faces such as 宋体 to a CJK family, dialog faces such as
// MS Shell Dlg to the desktop's sans-serif). `face` may list alternatives separated by commas.
QPLATFORM_API std::u16string ResolveFontFace(const std::u16string& face);

}  // namespace quillora::ui
