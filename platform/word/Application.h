#pragma once

#include <cstdint>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"
#include "platform/word/Document.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

namespace quillora::word {

// Word's application events, a dispatch interface: the application calls an advised sink's
// IDispatch::Invoke with these dispatch ids. Arguments come last first, as DISPPARAMS has them:
// the document as a by-reference VT_DISPATCH, SaveAsUI and Cancel as by-reference VT_BOOL.
struct ApplicationEvents2 {
    static constexpr com::IID kIid = com::GuidLiteral("000209FE-0000-0000-C000-000000000046");

    // Another document became active (also after opening, creating or closing one); no arguments.
    static constexpr com::DISPID kDocumentChange = 3;
    // A document was opened from a file: (document).
    static constexpr com::DISPID kDocumentOpen = 4;
    // A document is about to close: (document, Cancel); Cancel keeps it open.
    static constexpr com::DISPID kDocumentBeforeClose = 6;
    // A save is about to write a document: (document, SaveAsUI, Cancel); Cancel stops the save.
    static constexpr com::DISPID kDocumentBeforeSave = 8;
};

// The word processor itself.
class _Application : public com::IDispatch {
public:
    static constexpr com::IID kIid = com::GuidLiteral("00020970-0000-0000-C000-000000000046");

    // The active document; E_FAIL when no document is open.
    virtual HRESULT get_ActiveDocument(_Document** document) = 0;
    virtual HRESULT get_ActiveWindow(Window** window) = 0;
    virtual HRESULT get_Documents(Documents** documents) = 0;
    virtual HRESULT get_Selection(Selection** selection) = 0;
    virtual HRESULT get_ScreenUpdating(bool* updating) = 0;
    virtual HRESULT put_ScreenUpdating(bool updating) = 0;
    // Redraws the screen once even while screen updating is off.
    virtual HRESULT ScreenRefresh() = 0;
    // Converts lines to points (12 points a line).
    virtual HRESULT LinesToPoints(float lines, float* points) = 0;
    virtual HRESULT get_FileDialog(MsoFileDialogType type, FileDialog** dialog) = 0;
    // Connects sink to the application events; cookie identifies the connection.
    virtual HRESULT Advise(com::IDispatch* sink, std::uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;

protected:
    ~_Application() = default;
};

}  // namespace quillora::word
