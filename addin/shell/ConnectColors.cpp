// The colour galleries: their items and swatches, and the colours chosen from them.

#include <array>

#include "addin/shell/CallbackGuard.h"
#include "addin/shell/ColorPalette.h"
#include "addin/shell/Connect.h"
#include "addin/shell/RibbonControl.h"
#include "platform/text/Format.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/Windows.h"
#include "quillora/Config.h"

namespace quillora::addin {

namespace {

// The custom colours of the colour dialog, kept for the life of the process as the dialog's
// users expect.
std::array<ui::COLORREF, 16>& CustomColors() {
    // One zero-filled table of 16 entries, created on the first call and handed to every colour
    // dialog, so custom colours the user adds in one dialog are offered again in the next.
    static std::array<ui::COLORREF, 16> colors{};
    return colors;
}

// Every colour gallery reports this many items, whatever its id.
constexpr std::int32_t kPaletteSize = static_cast<std::int32_t>(kColorPalette.size());

}  // namespace

// Maps a gallery and its "More" button to the same custom-style field, so a palette pick and a
// dialog pick for one setting land in one place; for example both galTransToColor and
// butTransToColorMore yield &style->toColor. Any other id yields null.
int* CConnect::GalleryColor(std::u16string_view controlId) const {
    CCustomStyle* style = m_config->GetCustomStyle();
    if (controlId == u"galTransSourceColor" || controlId == u"butTransFromColorMore") {
        return &style->fromColor;
    }
    if (controlId == u"galTransToColor" || controlId == u"butTransToColorMore") {
        return &style->toColor;
    }
    if (controlId == u"galTermCheckColors" || controlId == u"butTermCheckColorMore") {
        return &style->termColor;
    }
    if (controlId == u"galDigitCheckColors" || controlId == u"butDigitCheckColorMore") {
        return &style->digitColor;
    }
    if (controlId == u"galPunctuateCheckColors" || controlId == u"butPunctuateCheckColorMore") {
        return &style->PunctColor;
    }
    return nullptr;
}

// The colour is stored through GalleryColor, so galleryId must be one of the ids it maps.
void CConnect::ApplyPairColor(std::u16string_view galleryId, int color) {
    *GalleryColor(galleryId) = color;
    // Makes the ribbon query the gallery again, refreshing its selected swatch and selected item.
    InvalidateControl(galleryId);
    com::ComPtr<word::_Document> active;
    // With Word and an active document, the colour display is switched on so the new choice shows
    // at once.
    if (m_hostIsWord && com::Succeeded(m_application->get_ActiveDocument(active.Put()))) {
        Markup().ShowColors(true);
    }
}

HRESULT CConnect::GetColorItemCount(IDispatch* control, std::int32_t* count) {
    if (count == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("GetColorItemCount", [&] {
        // The control id is read, but the answer is the same for every gallery.
        RibbonControlId(control);
        *count = kPaletteSize;
        return com::S_OK;
    });
}

HRESULT CConnect::GetColorItemId(IDispatch* control, std::int32_t index, BSTR* id) {
    return GuardCallback("GetColorItemId", [&] {
        // Id and label share one text: the control id, an underscore and the index. Index 3 of
        // galTermCheckColors gives "galTermCheckColors_3".
        return OutputText(text::Format(u"%s_%d", RibbonControlId(control), index), id);
    });
}

HRESULT CConnect::GetColorItemLabel(IDispatch* control, std::int32_t index, BSTR* label) {
    return GuardCallback("GetColorItemLabel", [&] {
        return OutputText(text::Format(u"%s_%d", RibbonControlId(control), index), label);
    });
}

HRESULT CConnect::GetColorItemImage(IDispatch* control, std::int32_t index, IPictureDisp** image) {
    return GuardCallback("GetColorItemImage", [&] {
        RibbonControlId(control);
        const auto color = PaletteColor(index);
        // An index for which PaletteColor yields nothing fails the call with E_INVALIDARG and
        // draws no swatch.
        if (!color) {
            return com::E_INVALIDARG;
        }
        // Items 0 to 9 are drawn at the first-row size, every later item at kSwatchSize.
        return CreateColorSwatch(*color, index < 10 ? kFirstRowSwatchSize : kSwatchSize, image);
    });
}

HRESULT CConnect::GetColorItemHeight(IDispatch*, std::int32_t*) {
    return com::S_OK;
}

HRESULT CConnect::GetColorItemWidth(IDispatch*, std::int32_t*) {
    return com::S_OK;
}

HRESULT CConnect::GetSelectedColorImage(IDispatch* control, IPictureDisp** image) {
    return GuardCallback("GetSelectedColorImage", [&] {
        const int* color = GalleryColor(RibbonControlId(control));
        // A control that GalleryColor does not map shows the first palette colour.
        return CreateColorSwatch(color != nullptr ? *color : kColorPalette[0], kSwatchSize, image);
    });
}

HRESULT CConnect::GetColorSelectedIndex(IDispatch* control, std::int32_t* index) {
    if (index == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("GetColorSelectedIndex", [&] {
        // As in GetSelectedColorImage, an unmapped control is treated as holding the first palette
        // colour.
        const int* color = GalleryColor(RibbonControlId(control));
        // A colour the palette lacks leaves the gallery without a selected item.
        if (const auto found = PaletteIndex(color != nullptr ? *color : kColorPalette[0])) {
            *index = *found;
        }
        return com::S_OK;
    });
}

HRESULT CConnect::SetColorClick(IDispatch* control, BSTR*, std::int32_t selectedIndex) {
    return GuardCallback("SetColorClick", [&] {
        const std::u16string id = RibbonControlId(control);
        const auto color = PaletteColor(selectedIndex);
        if (!color) {
            return com::E_INVALIDARG;
        }
        // The translation pair goes through ApplyPairColor; the term and punctuation colours are
        // written directly, and only their show toggles are refreshed.
        if (id == u"galTransSourceColor" || id == u"galTransToColor") {
            ApplyPairColor(id, *color);
        } else if (id == u"galTermCheckColors") {
            m_config->GetCustomStyle()->termColor = *color;
            InvalidateControl(u"butShowTermCheckColors");
        } else if (id == u"galPunctuateCheckColors") {
            m_config->GetCustomStyle()->PunctColor = *color;
            InvalidateControl(u"butShowPunctuateCheckColors");
        }
        return com::S_OK;
    });
}

HRESULT CConnect::SetFromColorNoneClick(IDispatch* control) {
    return GuardCallback("SetFromColorNoneClick", [&] {
        RibbonControlId(control);
        // kNoColor replaces the source colour by the same path as a palette pick, including the
        // gallery refresh and switching the colour display on.
        ApplyPairColor(u"galTransSourceColor", CCustomStyle::kNoColor);
        return com::S_OK;
    });
}

HRESULT CConnect::SetToColorNoneClick(IDispatch* control) {
    return GuardCallback("SetToColorNoneClick", [&] {
        RibbonControlId(control);
        ApplyPairColor(u"galTransToColor", CCustomStyle::kNoColor);
        return com::S_OK;
    });
}

HRESULT CConnect::SetCustomColorClick(IDispatch* control) {
    return GuardCallback("SetCustomColorClick", [&] {
        const std::u16string id = RibbonControlId(control);
        // The dialog opens over the host window with 0 as its starting colour and shares the
        // process-wide custom colours.
        const auto chosen = ui::ChooseColor(ui::FindHostMainWindow(), 0, CustomColors());
        // Cancelling the dialog yields nothing and leaves every colour as it was.
        if (!chosen) {
            return com::S_OK;
        }
        const int color = static_cast<int>(*chosen);
        // Each More button writes the field of its own gallery: the two translation buttons
        // through ApplyPairColor, the three check buttons through ApplyCheckColor.
        if (id == u"butTransFromColorMore") {
            ApplyPairColor(u"galTransSourceColor", color);
        } else if (id == u"butTransToColorMore") {
            ApplyPairColor(u"galTransToColor", color);
        } else if (id == u"butTermCheckColorMore") {
            ApplyCheckColor(u"galTermCheckColors", color);
        } else if (id == u"butDigitCheckColorMore") {
            ApplyCheckColor(u"galDigitCheckColors", color);
        } else if (id == u"butPunctuateCheckColorMore") {
            ApplyCheckColor(u"galPunctuateCheckColors", color);
        }
        return com::S_OK;
    });
}

}  // namespace quillora::addin
