#pragma once

#include <string>

#include "platform/com/Unknown.h"
#include "platform/word/Application.h"

class CCustomStyle;

namespace quillora::addin {

class CDialogProgress;

// Which check the ribbon starts.
enum class ProofreadKind : int {
    Digits = 1,
    FullWidthPunctuation = 2,
    HalfWidthPunctuation = 3,
    Terms = 4,
};

// One run of a check: searches the selection, or the whole story when there is only a caret,
// with Word's Find and shades every hit in the check's colour (or resets it to automatic).
class CProofread {
public:
    explicit CProofread(com::ComPtr<word::_Application> application);
    virtual ~CProofread();
    CProofread(const CProofread&) = delete;
    CProofread& operator=(const CProofread&) = delete;

    // The colour hits are shaded with.
    virtual int GetMarkColor() = 0;
    // The text every Find of the run looks for.
    virtual std::u16string GetPattern() = 0;
    // The flags last set, or 0 for checks that take none.
    virtual int GetFlags() = 0;
    virtual void SetFlags(int flags) = 0;
    // Runs the whole check under a progress window: one pass over the range.
    virtual void Check(int mark, int wildcards);

    // One pass: every hit of GetPattern() in the range is shaded (mark non-zero) or reset, the
    // progress (when given) advancing by one a hit and wrapping past 100. The selection the
    // pass started from is restored, also when a Word call fails.
    void MarkMatches(int mark, int wildcards, CDialogProgress* progress);

protected:
    com::ComPtr<word::_Application> application;
    CCustomStyle* style;
    std::u16string pattern;
};

}  // namespace quillora::addin
