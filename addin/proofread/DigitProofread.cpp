/*
 * Gives the digit check its fixed wildcard pattern, one or more digits, and takes its colour from
 * the style's digitColor.
 */
#include "addin/proofread/DigitProofread.h"

#include "quillora/CustomStyle.h"

namespace quillora::addin {

CDigitProofread::CDigitProofread(com::ComPtr<word::_Application> application)
    : CProofread(std::move(application)) {
    pattern = u"[0-9]{1,}";
}

int CDigitProofread::GetMarkColor() {
    return style->digitColor;
}

}  // namespace quillora::addin
