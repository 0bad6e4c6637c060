// The ribbon's images, labels, enabled and visible states, and the commands that open the
// engine's dialogs.

#include "addin/shell/CallbackGuard.h"
#include "addin/shell/Connect.h"
#include "addin/shell/Identifiers.h"
#include "addin/shell/RibbonControl.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"
#include "quillora/CorporaExports.h"
#include "quillora/DialogExports.h"
#include "quillora/SettingExports.h"

namespace quillora::addin {

namespace {

// Where a control's image sits in the ribbon strip.
struct ImageCell {
    std::u16string_view controlId;
    int column;
    // A Normal cell always uses row 0, a SignedIn cell uses SignedInRow, and an Update cell uses
    // row 1 only while an update is available.
    enum class Row { Normal, SignedIn, Update } row;
};

// GetImage searches this table in order, and the first matching id wins; an id absent here gets no
// picture.
constexpr ImageCell kImageCells[] = {
    {u"butLogin", 0, ImageCell::Row::Normal},
    {u"butHelp", 1, ImageCell::Row::Normal},
    {u"butAbout", 2, ImageCell::Row::Update},
    {u"butTranslateSel", 3, ImageCell::Row::SignedIn},
    {u"butTranslateAll", 4, ImageCell::Row::SignedIn},
    {u"butTranslateConfig", 5, ImageCell::Row::Normal},
    {u"butShowSource", 6, ImageCell::Row::SignedIn},
    {u"butShowResult", 7, ImageCell::Row::SignedIn},
    {u"butShowAll", 8, ImageCell::Row::SignedIn},
    {u"buttermAdd", 12, ImageCell::Row::SignedIn},
    {u"butTermLib", 13, ImageCell::Row::SignedIn},
    {u"butOptions", 5, ImageCell::Row::Normal},
    {u"menuExport", 15, ImageCell::Row::SignedIn},
};

// Columns reached without kImageCells: the colour toggle, the More-colour image and the two
// reading-order images.
constexpr int kColorToggleColumn = 9;
constexpr int kColorMoreColumn = 10;
constexpr int kLeftToRightColumn = 16;
constexpr int kRightToLeftColumn = 17;
constexpr std::u16string_view kColorMoreImage = u"IMG_COLOR_MORE";

// Writes the ribbon's boolean form, VARIANT_TRUE or VARIANT_FALSE; a null out gives E_POINTER.
HRESULT OutputBool(bool value, std::int16_t* out) {
    if (out == nullptr) {
        return com::E_POINTER;
    }
    *out = value ? com::VARIANT_TRUE : com::VARIANT_FALSE;
    return com::S_OK;
}

}  // namespace

// Row 0 of the strip while signed in, row 1 otherwise.
int CConnect::SignedInRow() const {
    return m_config->GetLogin()->IsLoginInOK() != 0 ? 0 : 1;
}

HRESULT CConnect::OnLoadRibbon(IDispatch* ribbon) {
    return GuardCallback("OnLoadRibbon", [&] {
        // Cleared first, so a ribbon without IRibbonUI leaves no stale pointer and gives
        // E_NOINTERFACE; a null ribbon is accepted and leaves the pointer empty.
        m_ribbon = nullptr;
        if (ribbon != nullptr) {
            m_ribbon = com::ComPtr<IDispatch>(ribbon).As<office::IRibbonUI>();
        }
        return m_ribbon || ribbon == nullptr ? com::S_OK : com::E_NOINTERFACE;
    });
}

HRESULT CConnect::OnLoadImage(BSTR imageName, IPictureDisp** image) {
    if (image == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("OnLoadImage", [&] {
        // Only the More-colour image is supplied here; any other name returns S_OK and leaves
        // image as it was.
        if (com::BstrView(imageName) != kColorMoreImage) {
            return com::S_OK;
        }
        return m_imageStrips.Cell(kColorMoreColumn, 0, image);
    });
}

HRESULT CConnect::GetColorToggleImg(IDispatch* control, IPictureDisp** image) {
    if (image == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("GetColorToggleImg", [&] {
        RibbonControlId(control);
        // Every toggle control gets the same cell, always in row 0.
        return m_imageStrips.Cell(kColorToggleColumn, 0, image);
    });
}

HRESULT CConnect::GetImage(IDispatch* control, IPictureDisp** image) {
    if (image == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("GetImage", [&] {
        const std::u16string id = RibbonControlId(control);
        for (const ImageCell& cell : kImageCells) {
            if (cell.controlId != id) {
                continue;
            }
            int row = 0;
            if (cell.row == ImageCell::Row::SignedIn) {
                row = SignedInRow();
            } else if (cell.row == ImageCell::Row::Update) {
                row = m_updateAvailable != 0 ? 1 : 0;
            }
            return m_imageStrips.Cell(cell.column, row, image);
        }
        return com::S_OK;  // the punctuation menu shows no picture
    });
}

HRESULT CConnect::GetReadOrderImage(IDispatch* control, IPictureDisp** image) {
    if (image == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("GetReadOrderImage", [&] {
        const std::u16string id = RibbonControlId(control);
        const DocumentState& state = CurrentState();
        // Order 1 picks the left-to-right image in column 16 and any other value the right-to-left
        // image in column 17; the row follows the sign-in state.
        const int order =
            id == u"butSourceReadOrder" ? state.sourceReadOrder : state.targetReadOrder;
        return m_imageStrips.Cell(order == 1 ? kLeftToRightColumn : kRightToLeftColumn,
                                  SignedInRow(), image);
    });
}

HRESULT CConnect::RibbonGetReadOrderVisible(IDispatch* control, std::int16_t* visible) {
    return GuardCallback("RibbonGetReadOrderVisible", [&] {
        RibbonControlId(control);
        // Hidden unless Word has an active document whose source and target reading orders differ.
        bool differ = false;
        com::ComPtr<word::_Document> active;
        if (m_hostIsWord && com::Succeeded(m_application->get_ActiveDocument(active.Put()))) {
            const DocumentState& state = GetDocumentState(active.Get());
            differ = state.sourceReadOrder != state.targetReadOrder;
        }
        return OutputBool(differ, visible);
    });
}

HRESULT CConnect::GetReadOrderScreentip(IDispatch* control, BSTR* screentip) {
    return GuardCallback("GetReadOrderScreentip", [&] {
        const std::u16string id = RibbonControlId(control);
        const DocumentState& state = CurrentState();
        // The order is chosen as in GetReadOrderImage, so the screentip matches the picture.
        const int order =
            id == u"butSourceReadOrder" ? state.sourceReadOrder : state.targetReadOrder;
        return OutputText(
            win::ModuleResources().LoadString(order == 1 ? kStringLeftToRight : kStringRightToLeft),
            screentip);
    });
}

HRESULT CConnect::RibbonGetUiVisible(IDispatch* control, std::int16_t* visible) {
    return GuardCallback("RibbonGetUiVisible", [&] {
        RibbonControlId(control);
        // Every control that asks is visible.
        return OutputBool(true, visible);
    });
}

HRESULT CConnect::RibbonGetUiEnabled(IDispatch* control, std::int16_t* enabled) {
    return GuardCallback("RibbonGetUiEnabled", [&] {
        RibbonControlId(control);
        // Controls wired to this callback are enabled only while the user is signed in.
        return OutputBool(m_config->GetLogin()->IsLoginInOK() != 0, enabled);
    });
}

HRESULT CConnect::RibbonGetLoginLabel(IDispatch* control, BSTR* label) {
    return GuardCallback("RibbonGetLoginLabel", [&] {
        RibbonControlId(control);
        const CLogin* login = m_config->GetLogin();
        // A signed-in user sees their name; otherwise the label is the login string resource.
        return OutputText(login->IsLoginInOK() != 0
                              ? login->name
                              : win::ModuleResources().LoadString(kStringLogin),
                          label);
    });
}

HRESULT CConnect::DoLogin() {
    return GuardCallback("DoLogin", [&] {
        // Signed-in users first see their account dialog. The second check reads the login state
        // again, so if that dialog leaves them signed out, the login dialog follows in the same
        // click.
        if (Trans_IsLoginOk() != 0) {
            Trans_ShowUserInforDlg();
        }
        if (Trans_IsLoginOk() == 0) {
            Trans_ShowLoginDlg();
        }
        // Invalidating the whole ribbon makes every getter run again, so images, labels and
        // enabled states follow the new login state.
        if (m_ribbon) {
            m_ribbon->Invalidate();
        }
        return com::S_OK;
    });
}

HRESULT CConnect::RibbonLoginClick(IDispatch* control) {
    return GuardCallback("RibbonLoginClick", [&] {
        RibbonControlId(control);
        // DoLogin runs its own guard inside this one and returns its result directly.
        return DoLogin();
    });
}

HRESULT CConnect::RibbonHelpClick(IDispatch* control) {
    return GuardCallback("RibbonHelpClick", [&] {
        RibbonControlId(control);
        Trans_ShowHelp();
        return com::S_OK;
    });
}

HRESULT CConnect::RibbonAboutClick(IDispatch* control) {
    return GuardCallback("RibbonAboutClick", [&] {
        RibbonControlId(control);
        Trans_ShowAboutDlg();
        return com::S_OK;
    });
}

HRESULT CConnect::RibbonOptionsClick(IDispatch* control) {
    return GuardCallback("RibbonOptionsClick", [&] {
        RibbonControlId(control);
        Trans_ShowSettingDlg();
        return com::S_OK;
    });
}

HRESULT CConnect::RibbonTranslateConfigClick(IDispatch* control) {
    return GuardCallback("RibbonTranslateConfigClick", [&] {
        RibbonControlId(control);
        Trans_ShowTransConfigDlg();
        return com::S_OK;
    });
}

}  // namespace quillora::addin
