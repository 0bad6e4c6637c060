#include "wordmodel/docx/RunContent.h"

namespace quillora::wordmodel::docx {

char16_t ObjectMarkOf(std::string_view name) {
    if (name == "w:drawing" || name == "w:pict" || name == "w:object" || name == "w:sym" ||
        name == "mc:AlternateContent" || name == "w:ruby") {
        return kObjectMark;
    }
    if (name == "w:footnoteReference" || name == "w:endnoteReference") {
        return kNoteMark;
    }
    if (name == "w:commentReference") {
        return kCommentMark;
    }
    return 0;
}

bool IsRunWrapper(std::string_view name) {
    return name == "w:hyperlink" || name == "w:ins" || name == "w:del" || name == "w:moveFrom" ||
           name == "w:moveTo" || name == "w:sdt" || name == "w:smartTag" || name == "w:customXml" ||
           name == "w:dir" || name == "w:bdo";
}

}  // namespace quillora::wordmodel::docx
