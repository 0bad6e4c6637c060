#include "platform/ui/PropertySheet.h"

#include <algorithm>

#include "platform/ui/MessageBox.h"

namespace quillora::ui {
namespace {

constexpr int kMargin = 7;
constexpr int kTabHeader = 14;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

// The frame around the pages: a tab control the size of the largest page, OK and Cancel below.
DialogTemplate FrameTemplate(const std::u16string& title,
                             const std::vector<DialogTemplate>& pages) {
    DialogTemplate frame;
    frame.caption = title;
    frame.style = kDialogCaption | kDialogSysMenu | kDialogModalFrame;
    int pageWidth = 0;
    int pageHeight = 0;
    for (const DialogTemplate& page : pages) {
        pageWidth = std::max(pageWidth, page.width);
        pageHeight = std::max(pageHeight, page.height);
    }
    if (!pages.empty()) {
        frame.fontFace = pages.front().fontFace;
        frame.fontSize = pages.front().fontSize;
    }
    const DialogRect tab{kMargin, kMargin, pageWidth + 8, pageHeight + kTabHeader + 6};
    frame.width = tab.width + 2 * kMargin;
    const int buttonsTop = tab.y + tab.height + kMargin;
    frame.height = buttonsTop + kButtonHeight + kMargin;
    const win::LANGID language = win::GetThreadUILanguage();
    frame.controls.push_back({kSheetTabId, ControlKind::Tab, u"", tab, kStyleNone});
    frame.controls.push_back(
        {IDOK,
         ControlKind::Button,
         MessageBoxButtonLabel(IDOK, language),
         {frame.width - kMargin - 2 * kButtonWidth - 4, buttonsTop, kButtonWidth, kButtonHeight},
         kStyleDefault});
    frame.controls.push_back(
        {IDCANCEL,
         ControlKind::Button,
         MessageBoxButtonLabel(IDCANCEL, language),
         {frame.width - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight},
         kStyleNone});
    return frame;
}

}  // namespace

CPropertyPage::CPropertyPage(const win::CResourceModule& resources, int templateId)
    : CDialog(resources, templateId) {}

class CPropertySheet::CFrame : public CDialog {
public:
    CFrame(DialogTemplate source, std::vector<CPropertyPage*> pages,
           std::vector<std::u16string> titles, int startPage)
        : CDialog(std::move(source)),
          m_pages(std::move(pages)),
          m_titles(std::move(titles)),
          m_startPage(startPage) {}

    int ActiveIndex() const { return TabGetCurSel(kSheetTabId); }

protected:
    bool OnInitDialog() override {
        for (int i = 0; i < static_cast<int>(m_titles.size()); ++i) {
            TabInsertItem(kSheetTabId, i, m_titles[i]);
        }
        CenterWindow();
        const int start =
            m_startPage >= 0 && m_startPage < static_cast<int>(m_pages.size()) ? m_startPage : 0;
        Activate(start);
        return true;
    }

    void OnCommand(int id, CommandCode) override {
        if (id == IDCANCEL) {
            EndDialog(IDCANCEL);
        } else if (id == IDOK) {
            for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
                if (!m_pages[i]->IsWindow()) {
                    continue;
                }
                const int answer = ApplyPage(*m_pages[i]);
                if (answer == PSNRET_INVALID) {
                    Activate(i);
                }
                if (answer != PSNRET_NOERROR) {
                    return;
                }
            }
            EndDialog(IDOK);
        }
    }

    int OnNotify(const Notification& notification) override {
        if (notification.controlId == kSheetTabId &&
            notification.code == NotifyCode::TabSelChange) {
            Activate(TabGetCurSel(kSheetTabId));
        }
        return 0;
    }

private:
    // Pages are created the first time they are shown, as a sheet does.
    void Activate(int index) {
        if (index < 0 || index >= static_cast<int>(m_pages.size())) {
            return;
        }
        CPropertyPage& page = *m_pages[index];
        if (!page.IsWindow() && page.CreateChild(GetHwnd())) {
            TabSetPage(kSheetTabId, index, page.GetHwnd());
        }
        TabSetCurSel(kSheetTabId, index);
    }

    std::vector<CPropertyPage*> m_pages;
    std::vector<std::u16string> m_titles;
    int m_startPage;
};

CPropertySheet::CPropertySheet(std::u16string title, int startPage)
    : m_title(std::move(title)), m_startPage(startPage) {}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage& page) {
    m_pages.push_back(&page);
}

std::optional<DialogTemplate> CPropertySheet::PageTemplate(const CPropertyPage& page) {
    return page.Resources() != nullptr ? LoadDialogTemplate(*page.Resources(), page.TemplateId())
                                       : std::nullopt;
}

int CPropertySheet::DoModal(HWND owner) {
    std::vector<DialogTemplate> templates;
    std::vector<std::u16string> titles;
    for (CPropertyPage* page : m_pages) {
        auto source = PageTemplate(*page);
        if (!source) {
            return -1;
        }
        titles.push_back(source->caption);
        templates.push_back(std::move(*source));
    }
    m_frame =
        std::make_unique<CFrame>(FrameTemplate(m_title, templates), m_pages, titles, m_startPage);
    const int result = m_frame->DoModal(owner);
    m_frame.reset();
    return result;
}

HWND CPropertySheet::GetHwnd() const {
    return m_frame ? m_frame->GetHwnd() : nullptr;
}

int CPropertySheet::GetActiveIndex() const {
    return m_frame && m_frame->IsWindow() ? m_frame->ActiveIndex() : -1;
}

}  // namespace quillora::ui
