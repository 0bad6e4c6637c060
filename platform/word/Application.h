#pragma once

#include <cstdint>

#include "platform/com/Unknown.h"
#include "platform/word/Document.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

namespace quillora::word {

// The application events an add-in follows; a sink is advised on the application.
class ApplicationEvents2 : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("000209FE-0000-0000-C000-000000000046");

    // A document was opened from a file.
    virtual HRESULT DocumentOpen(_Document* document) = 0;
    // Another document became active (also after opening, creating or closing one).
    virtual HRESULT DocumentChange() = 0;
    // A save is about to write document; saveAsUI tells a Save As, cancel stops the save.
    virtual HRESULT DocumentBeforeSave(_Document* document, bool* saveAsUI, bool* cancel) = 0;
    // document is about to close; cancel keeps it open.
    virtual HRESULT DocumentBeforeClose(_Document* document, bool* cancel) = 0;

protected:
    ~ApplicationEvents2() = default;
};

// The word processor itself.
class _Application : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("00020970-0000-0000-C000-000000000046");

    // The active document; E_FAIL when no document is open.
    virtual HRESULT get_ActiveDocument(_Document** document) = 0;
    virtual HRESULT get_ActiveWindow(Window** window) = 0;
    virtual HRESULT get_Selection(Selection** selection) = 0;
    virtual HRESULT get_ScreenUpdating(bool* updating) = 0;
    virtual HRESULT put_ScreenUpdating(bool updating) = 0;
    // Redraws the screen once even while screen updating is off.
    virtual HRESULT ScreenRefresh() = 0;
    // Converts lines to points (12 points a line).
    virtual HRESULT LinesToPoints(float lines, float* points) = 0;
    virtual HRESULT get_FileDialog(MsoFileDialogType type, FileDialog** dialog) = 0;
    // Connects sink to the application events; cookie identifies the connection.
    virtual HRESULT Advise(ApplicationEvents2* sink, std::uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;

protected:
    ~_Application() = default;
};

}  // namespace quillora::word
