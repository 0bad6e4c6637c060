#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Export.h"
#include "platform/ui/Dialog.h"

namespace quillora::ui {

// Answers of a page to OK.
inline constexpr int PSNRET_NOERROR = 0;               // accepted
inline constexpr int PSNRET_INVALID = 1;               // refused: the sheet stays open on this page
inline constexpr int PSNRET_INVALID_NOCHANGEPAGE = 2;  // refused: the sheet stays on its page

// The id of a sheet's tab control, and of its OK and Cancel buttons (IDOK, IDCANCEL).
inline constexpr int kSheetTabId = 0x3020;

// One page of a property sheet: a child dialog on its own template, whose caption is its tab title.
class QPLATFORM_API CPropertyPage : public CDialog {
public:
    CPropertyPage(const win::CResourceModule& resources, int templateId);

protected:
    // OK was pressed: store the values and answer PSNRET_NOERROR, or refuse with PSNRET_INVALID.
    // Only pages that have been shown are asked.
    virtual int OnApply() { return PSNRET_NOERROR; }

private:
    friend class CPropertySheet;
};

// A modal sheet of pages under tabs with OK and Cancel only (no Apply, no Help).
class QPLATFORM_API CPropertySheet {
public:
    explicit CPropertySheet(std::u16string title, int startPage = 0);
    ~CPropertySheet();
    CPropertySheet(const CPropertySheet&) = delete;
    CPropertySheet& operator=(const CPropertySheet&) = delete;

    // Adds a page; it must outlive the sheet's window.
    void AddPage(CPropertyPage& page);
    // Runs the sheet modally, centred over `owner`: IDOK once every shown page accepted OK,
    // IDCANCEL when cancelled, -1 when a page template is missing.
    int DoModal(HWND owner = nullptr);
    // The sheet's window while it runs, else null.
    HWND GetHwnd() const;
    // Index of the page shown, -1 while the sheet is not running.
    int GetActiveIndex() const;

private:
    class CFrame;
    static int ApplyPage(CPropertyPage& page) { return page.OnApply(); }
    static std::optional<DialogTemplate> PageTemplate(const CPropertyPage& page);

    std::u16string m_title;
    int m_startPage;
    std::vector<CPropertyPage*> m_pages;
    std::unique_ptr<CFrame> m_frame;
};

}  // namespace quillora::ui
