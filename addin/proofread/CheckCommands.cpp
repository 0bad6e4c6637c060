// The ribbon's check commands: the digit, punctuation and term checks, their colours, and the
// corpus commands beside them.

#include <memory>

#include "addin/document/BlankText.h"
#include "addin/proofread/CorporaProofread.h"
#include "addin/proofread/DigitProofread.h"
#include "addin/proofread/ProofreadStrings.h"
#include "addin/proofread/PunctuationProofread.h"
#include "addin/shell/CallbackGuard.h"
#include "addin/shell/ColorPalette.h"
#include "addin/shell/Connect.h"
#include "addin/shell/RibbonControl.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "platform/win/Resources.h"
#include "platform/word/Wrappers.h"
#include "quillora/Config.h"
#include "quillora/CorporaExports.h"
#include "quillora/Login.h"

namespace quillora::addin {

namespace {

std::unique_ptr<CProofread> MakeCheck(ProofreadKind kind,
                                      const com::ComPtr<word::_Application>& application) {
    switch (kind) {
        case ProofreadKind::Digits:
            return std::make_unique<CDigitProofread>(application);
        case ProofreadKind::FullWidthPunctuation:
        case ProofreadKind::HalfWidthPunctuation: {
            auto check = std::make_unique<CPunctuationProofread>(application);
            check->SetFlags(kind == ProofreadKind::FullWidthPunctuation
                                ? CPunctuationProofread::kFullWidthSet
                                : CPunctuationProofread::kHalfWidthSet |
                                      CPunctuationProofread::kAsciiSet);
            return check;
        }
        case ProofreadKind::Terms:
            return std::make_unique<CCorporaProofread>(application);
    }
    throw com::ComError(com::E_INVALIDARG);
}

// Terms are matched as written; the other checks' patterns are wildcard expressions.
int WildcardsFor(ProofreadKind kind) {
    return kind == ProofreadKind::Terms ? 0 : 1;
}

// With no document open (or a host that is not Word) there is nothing to check or to take a
// term from; the commands then do nothing rather than fail.
bool NoDocumentOpen(const com::ComPtr<word::_Application>& application) {
    return !application || word::CApplication(application).Documents().Count() == 0;
}

// Hands the screen and the cursor back after a run that failed; the run's own failure is the
// one reported, so a second one here is dropped.
void RestoreScreen(const word::CApplication& application) {
    ui::SetCursor(ui::CursorKind::Arrow);
    try {
        application.SetScreenUpdating(true);
    } catch (const com::ComError&) {
    }
}

}  // namespace

void CConnect::RunProofread(ProofreadKind kind, int mark) {
    // The run pumps messages, so a command can arrive in its middle; a second check there would
    // move the selection and Find settings under the first, and the term check's corpus list
    // under its feet, so it is refused.
    if (m_proofreadRunning) {
        return;
    }
    const std::unique_ptr<CProofread> check = MakeCheck(kind, m_application);
    const word::CApplication application(m_application);
    m_proofreadRunning = true;
    try {
        ui::SetCursor(ui::CursorKind::Wait);
        application.SetScreenUpdating(false);
        check->Check(mark, WildcardsFor(kind));
    } catch (...) {
        m_proofreadRunning = false;
        RestoreScreen(application);
        throw;
    }
    m_proofreadRunning = false;
    application.SetScreenUpdating(true);
    ui::SetCursor(ui::CursorKind::Arrow);
}

void CConnect::ShowSignInWarning() const {
    const win::CResourceModule& resources = win::ModuleResources();
    ui::MessageBoxEx(ui::FindHostMainWindow(), resources.LoadString(kStringSignInFirst),
                     resources.LoadString(kStringSignInCaption),
                     ui::MB_OKCANCEL | ui::MB_ICONWARNING, m_config->GetLanguage());
}

void CConnect::ApplyCheckColor(std::u16string_view galleryId, int color) {
    *GalleryColor(galleryId) = color;
    InvalidateControl(galleryId);
    if (galleryId == u"galTermCheckColors" || NoDocumentOpen(m_application)) {
        return;  // terms are shaded in the new colour at the next check
    }
    const DocumentState& state =
        GetDocumentState(word::CApplication(m_application).ActiveDocument().Get());
    if (galleryId == u"galDigitCheckColors") {
        if (state.digitCheckOn != 0) {
            RunProofread(ProofreadKind::Digits, 1);
        }
        return;
    }
    if (state.fullWidthCheckOn != 0) {
        RunProofread(ProofreadKind::FullWidthPunctuation, 1);
    }
    if (state.halfWidthCheckOn != 0) {
        RunProofread(ProofreadKind::HalfWidthPunctuation, 1);
    }
}

namespace {

// The body of a check toggle: the active document's flag follows the toggle, then the check
// shades (pressed) or resets (released) its hits.
HRESULT ToggleCheck(std::string_view callback, CConnect& connect,
                    const com::ComPtr<word::_Application>& application, IDispatch* control,
                    std::int16_t pressed, int DocumentState::*flag, ProofreadKind kind,
                    bool running) {
    return GuardCallback(callback, [&] {
        RibbonControlId(control);
        if (running || NoDocumentOpen(application)) {
            return com::S_OK;
        }
        DocumentState& state =
            connect.GetDocumentState(word::CApplication(application).ActiveDocument().Get());
        state.*flag = pressed == com::VARIANT_TRUE ? 1 : 0;
        connect.RunProofread(kind, state.*flag);
        return com::S_OK;
    });
}

}  // namespace

HRESULT CConnect::RibbonDigitCheckClick(IDispatch* control, std::int16_t pressed) {
    return ToggleCheck("RibbonDigitCheckClick", *this, m_application, control, pressed,
                       &DocumentState::digitCheckOn, ProofreadKind::Digits, m_proofreadRunning);
}

HRESULT CConnect::RibbonPunctuateFullCheckClick(IDispatch* control, std::int16_t pressed) {
    return ToggleCheck("RibbonPunctuateFullCheckClick", *this, m_application, control, pressed,
                       &DocumentState::fullWidthCheckOn, ProofreadKind::FullWidthPunctuation,
                       m_proofreadRunning);
}

HRESULT CConnect::RibbonPunctuateHalfCheckClick(IDispatch* control, std::int16_t pressed) {
    return ToggleCheck("RibbonPunctuateHalfCheckClick", *this, m_application, control, pressed,
                       &DocumentState::halfWidthCheckOn, ProofreadKind::HalfWidthPunctuation,
                       m_proofreadRunning);
}

namespace {

// The body of a check gallery's action: the palette entry chosen becomes the check's colour.
template <typename Apply>
HRESULT ChooseCheckColor(std::string_view callback, IDispatch* control, std::int32_t index,
                         Apply apply) {
    return GuardCallback(callback, [&] {
        RibbonControlId(control);
        const auto color = PaletteColor(index);
        if (!color) {
            return com::E_INVALIDARG;
        }
        apply(*color);
        return com::S_OK;
    });
}

}  // namespace

HRESULT CConnect::RibbonDigitSelectColorClick(IDispatch* control, BSTR*,
                                              std::int32_t selectedIndex) {
    return ChooseCheckColor("RibbonDigitSelectColorClick", control, selectedIndex,
                            [this](int color) { ApplyCheckColor(u"galDigitCheckColors", color); });
}

HRESULT CConnect::RibbonPunctuateSelectColorClick(IDispatch* control, BSTR*,
                                                  std::int32_t selectedIndex) {
    return ChooseCheckColor(
        "RibbonPunctuateSelectColorClick", control, selectedIndex,
        [this](int color) { ApplyCheckColor(u"galPunctuateCheckColors", color); });
}

HRESULT CConnect::RibbonTermCheckColorClick(IDispatch* control, BSTR*, std::int32_t selectedIndex) {
    return ChooseCheckColor("RibbonTermCheckColorClick", control, selectedIndex,
                            [this](int color) { ApplyCheckColor(u"galTermCheckColors", color); });
}

HRESULT CConnect::RibbonTermProffreadClick(IDispatch* control) {
    return GuardCallback("RibbonTermProffreadClick", [&] {
        RibbonControlId(control);
        if (m_proofreadRunning) {
            return com::S_OK;
        }
        if (Trans_IsLoginOk() == 0) {
            ShowSignInWarning();
            return com::S_OK;
        }
        if (NoDocumentOpen(m_application)) {
            return com::S_OK;
        }
        const win::CResourceModule& resources = win::ModuleResources();
        const int answer =
            ui::MessageBoxEx(ui::FindHostMainWindow(), resources.LoadString(kStringConfirmCheck),
                             resources.LoadString(kStringConfirmCaption),
                             ui::MB_OKCANCEL | ui::MB_ICONQUESTION, m_config->GetLanguage());
        if (answer == ui::IDOK) {
            RunProofread(ProofreadKind::Terms, 1);
        }
        return com::S_OK;
    });
}

HRESULT CConnect::RibbonAddTermClick(IDispatch* control) {
    return GuardCallback("RibbonAddTermClick", [&] {
        RibbonControlId(control);
        if (Trans_IsLoginOk() == 0) {
            ShowSignInWarning();
            return com::S_OK;
        }
        if (NoDocumentOpen(m_application)) {
            return com::S_OK;
        }
        const std::u16string text = word::CApplication(m_application).Selection().Text();
        if (!IsBlankText(text)) {
            Trans_ShowCorporaDataDlg(text.c_str());
        }
        return com::S_OK;
    });
}

HRESULT CConnect::RibbonShowCorporalClick(IDispatch* control) {
    return GuardCallback("RibbonShowCorporalClick", [&] {
        RibbonControlId(control);
        if (Trans_IsLoginOk() == 0) {
            ShowSignInWarning();
            return com::S_OK;
        }
        Trans_ShowCorporaDlg();
        return com::S_OK;
    });
}

}  // namespace quillora::addin
