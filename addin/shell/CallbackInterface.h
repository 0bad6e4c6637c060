/*
 * Declares the dispatch interface that Office's ribbon calls into by name. There are three kinds
 * of member: loaders (ribbon, images), getters that fill one out-parameter for a control (image,
 * label, screentip, visibility, enabled state, gallery count, id, label and image by index,
 * selected index), and actions run when a control is clicked, toggled or picked. Each returns an
 * HRESULT. The method order must match the type library's slots, because the dispatch map binds
 * names to these members.
 */
#pragma once

#include <cstdint>

#include "platform/com/Bstr.h"
#include "platform/com/Dispatch.h"
#include "platform/office/Picture.h"

namespace quillora::addin {

using com::BSTR;
using com::HRESULT;
using com::IDispatch;
using office::IPictureDisp;

// What Office calls by name on the add-in object: every ribbon callback of the customUI XML,
// in the slot order of the type library. `control` is the IRibbonControl the callback is for.
// Out-values the add-in does not set keep what the caller passed.
class IQuilloraPluginCallback : public IDispatch {
public:
    // The interface identifier that Office and the dispatch map use to reach this interface.
    static constexpr com::IID kIid = com::GuidLiteral("AA7AA8E0-ECB5-4ACA-A1B3-BC32CC5B3E52");

    // The ribbon object arrives as a plain IDispatch when the customUI loads. An implementation
    // must keep it to invalidate controls later.
    virtual HRESULT OnLoadRibbon(IDispatch* ribbon) = 0;
    // Answers loadImage requests by image name rather than by control.
    virtual HRESULT OnLoadImage(BSTR imageName, IPictureDisp** image) = 0;
    virtual HRESULT GetColorToggleImg(IDispatch* control, IPictureDisp** image) = 0;
    virtual HRESULT GetImage(IDispatch* control, IPictureDisp** image) = 0;
    virtual HRESULT GetReadOrderImage(IDispatch* control, IPictureDisp** image) = 0;
    // Ribbon booleans travel as 16-bit values here, the width of a COM VARIANT_BOOL.
    virtual HRESULT RibbonGetReadOrderVisible(IDispatch* control, std::int16_t* visible) = 0;
    virtual HRESULT GetReadOrderScreentip(IDispatch* control, BSTR* screentip) = 0;
    virtual HRESULT RibbonReadOrderClick(IDispatch* control) = 0;
    // Gallery getters work as a set: the count comes first, then the id, label and image are asked
    // for each index from 0 to count minus 1, and the item sizes and selected index are asked per
    // control.
    virtual HRESULT GetColorItemCount(IDispatch* control, std::int32_t* count) = 0;
    virtual HRESULT GetColorItemId(IDispatch* control, std::int32_t index, BSTR* id) = 0;
    virtual HRESULT GetColorItemLabel(IDispatch* control, std::int32_t index, BSTR* label) = 0;
    virtual HRESULT GetColorItemImage(IDispatch* control, std::int32_t index,
                                      IPictureDisp** image) = 0;
    virtual HRESULT GetColorItemHeight(IDispatch* control, std::int32_t* height) = 0;
    virtual HRESULT GetColorItemWidth(IDispatch* control, std::int32_t* width) = 0;
    virtual HRESULT GetSelectedColorImage(IDispatch* control, IPictureDisp** image) = 0;
    virtual HRESULT GetColorSelectedIndex(IDispatch* control, std::int32_t* index) = 0;
    // Selection callbacks receive both the chosen item's id and its index, so either one can
    // identify the choice.
    virtual HRESULT SetColorClick(IDispatch* control, BSTR* selectedId,
                                  std::int32_t selectedIndex) = 0;
    virtual HRESULT SetFromColorNoneClick(IDispatch* control) = 0;
    virtual HRESULT SetToColorNoneClick(IDispatch* control) = 0;
    virtual HRESULT SetCustomColorClick(IDispatch* control) = 0;
    virtual HRESULT RibbonGetUiVisible(IDispatch* control, std::int16_t* visible) = 0;
    virtual HRESULT RibbonGetUiEnabled(IDispatch* control, std::int16_t* enabled) = 0;
    // Takes no control argument, unlike the ribbon click handlers beside it.
    virtual HRESULT DoLogin() = 0;
    virtual HRESULT RibbonLoginClick(IDispatch* control) = 0;
    virtual HRESULT RibbonHelpClick(IDispatch* control) = 0;
    virtual HRESULT RibbonAboutClick(IDispatch* control) = 0;
    virtual HRESULT RibbonOptionsClick(IDispatch* control) = 0;
    virtual HRESULT RibbonGetLoginLabel(IDispatch* control, BSTR* label) = 0;
    virtual HRESULT RibbonTranslateSelClick(IDispatch* control) = 0;
    virtual HRESULT RibbonTranslateAllClick(IDispatch* control) = 0;
    virtual HRESULT RibbonTranslateConfigClick(IDispatch* control) = 0;
    virtual HRESULT RibbonShowSourceClick(IDispatch* control) = 0;
    virtual HRESULT RibbonShowResultClick(IDispatch* control) = 0;
    virtual HRESULT RibbonShowAllClick(IDispatch* control) = 0;
    // Toggle buttons pass their new pressed state rather than asking for it.
    virtual HRESULT RibbonShowHideTransColors(IDispatch* control, std::int16_t pressed) = 0;
    virtual HRESULT RibbonExportResultClick(IDispatch* control) = 0;
    virtual HRESULT RibbonExportAllClick(IDispatch* control) = 0;
    // The translation-configuration drop-down follows the same pattern as the gallery callbacks: a
    // click carries the id and index, and separate getters supply the count, ids, labels and
    // selected index.
    virtual HRESULT RibbonDropDownTransConfigClick(IDispatch* control, BSTR* selectedId,
                                                   std::int32_t selectedIndex) = 0;
    virtual HRESULT OnGetDropDownTransConfigCount(IDispatch* control, std::int32_t* count) = 0;
    virtual HRESULT OnGetDropDownTransConfigId(IDispatch* control, std::int32_t index,
                                               BSTR* id) = 0;
    virtual HRESULT OnGetDropDownTransConfigLabel(IDispatch* control, std::int32_t index,
                                                  BSTR* label) = 0;
    virtual HRESULT OnGetDropDownTransConfigSelIdx(IDispatch* control, std::int32_t* index) = 0;
    virtual HRESULT RibbonDigitCheckClick(IDispatch* control, std::int16_t pressed) = 0;
    virtual HRESULT RibbonDigitSelectColorClick(IDispatch* control, BSTR* selectedId,
                                                std::int32_t selectedIndex) = 0;
    virtual HRESULT RibbonPunctuateFullCheckClick(IDispatch* control, std::int16_t pressed) = 0;
    virtual HRESULT RibbonPunctuateHalfCheckClick(IDispatch* control, std::int16_t pressed) = 0;
    virtual HRESULT RibbonPunctuateSelectColorClick(IDispatch* control, BSTR* selectedId,
                                                    std::int32_t selectedIndex) = 0;
    virtual HRESULT RibbonAddTermClick(IDispatch* control) = 0;
    virtual HRESULT RibbonShowCorporalClick(IDispatch* control) = 0;
    virtual HRESULT RibbonTermProffreadClick(IDispatch* control) = 0;
    virtual HRESULT RibbonTermCheckColorClick(IDispatch* control, BSTR* selectedId,
                                              std::int32_t selectedIndex) = 0;

protected:
    // A protected, non-virtual destructor stops deletion through an interface pointer. Lifetime is
    // left to the reference counting inherited from IDispatch.
    ~IQuilloraPluginCallback() = default;
};

}  // namespace quillora::addin
