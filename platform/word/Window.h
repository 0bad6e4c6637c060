#pragma once

#include <string>

#include "platform/com/Unknown.h"
#include "platform/word/Range.h"

namespace quillora::word {

// How a window shows its document.
class View : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("E7509731-F5F8-4FD3-BB37-394E2CF45BFB");

    virtual HRESULT get_ShowHiddenText(bool* show) = 0;
    virtual HRESULT put_ShowHiddenText(bool show) = 0;
    virtual HRESULT get_ShowAll(bool* show) = 0;
    virtual HRESULT put_ShowAll(bool show) = 0;

protected:
    ~View() = default;
};

// A window showing a document.
class Window : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("C8689297-5F30-4E30-B3D2-9CB4EE48F248");

    virtual HRESULT get_View(View** view) = 0;
    // Scrolls so that range is visible, its start (or end) first.
    virtual HRESULT ScrollIntoView(Range* range, bool start) = 0;

protected:
    ~Window() = default;
};

// Office's file dialog; for Save As, Execute saves the active document under the chosen name.
// The files chosen in a file dialog.
class FileDialogSelectedItems : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("9CF76525-0D56-480B-BFF9-E56AE73D18FB");

    virtual HRESULT get_Count(std::int32_t* count) = 0;
    // The full path of the chosen file at index, from 1.
    virtual HRESULT Item(std::int32_t index, std::u16string* path) = 0;

protected:
    ~FileDialogSelectedItems() = default;
};

class FileDialog : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("B1C7158A-FF44-4142-8797-5843D9CE865C");

    virtual HRESULT get_InitialFileName(std::u16string* name) = 0;
    virtual HRESULT put_InitialFileName(const std::u16string& name) = 0;
    // kFileDialogChosen when the user chose a file, kFileDialogCancelled otherwise.
    virtual HRESULT Show(std::int32_t* result) = 0;
    // Carries out the dialog's action with the file chosen by Show.
    virtual HRESULT Execute() = 0;
    // The files chosen by Show (none after Cancel).
    virtual HRESULT get_SelectedItems(FileDialogSelectedItems** items) = 0;

protected:
    ~FileDialog() = default;
};

}  // namespace quillora::word
