#pragma once

#include "addin/proofread/Proofread.h"

namespace quillora::addin {

// Shades every run of ASCII digits, searched with Word's wildcards.
class CDigitProofread final : public CProofread {
public:
    explicit CDigitProofread(com::ComPtr<word::_Application> application);

    int GetMarkColor() override;
    std::u16string GetPattern() override { return pattern; }
    int GetFlags() override { return 0; }
    void SetFlags(int) override {}
};

}  // namespace quillora::addin
