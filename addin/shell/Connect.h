#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "addin/document/BilingualMarkup.h"
#include "addin/document/Export.h"
#include "addin/proofread/DialogProgress.h"
#include "addin/shell/CallbackInterface.h"
#include "addin/shell/DocumentState.h"
#include "addin/shell/RibbonImages.h"
#include "platform/com/ComObject.h"
#include "platform/office/AddIn.h"
#include "platform/office/Ribbon.h"
#include "platform/office/TaskPane.h"
#include "platform/word/Application.h"
#include "quillora/Update.h"

class CConfig;
class CTranslateConfig;
class ITranslate;

namespace quillora::addin {

enum class ProofreadKind : int;

// The add-in object Word creates: it follows the host's add-in notifications, hands over the
// ribbon XML, answers every ribbon callback, follows four of Word's application events, runs the
// engine from connection to disconnection and keeps one DocumentState per document.
class CConnect final
    : public com::CComObjectBase<CConnect, IQuilloraPluginCallback, office::_IDTExtensibility2,
                                 office::IRibbonExtensibility, office::ICustomTaskPaneConsumer> {
public:
    CConnect();
    ~CConnect() override;

    const com::CDispatchMap<IQuilloraPluginCallback>& DispatchMap() const;

    // _IDTExtensibility2
    HRESULT OnConnection(IDispatch* application, office::ext_ConnectMode connectMode,
                         IDispatch* addInInstance, com::SAFEARRAY** custom) override;
    HRESULT OnDisconnection(office::ext_DisconnectMode removeMode,
                            com::SAFEARRAY** custom) override;
    HRESULT OnAddInsUpdate(com::SAFEARRAY** custom) override;
    HRESULT OnStartupComplete(com::SAFEARRAY** custom) override;
    HRESULT OnBeginShutdown(com::SAFEARRAY** custom) override;

    // IRibbonExtensibility
    HRESULT GetCustomUI(BSTR ribbonId, BSTR* xml) override;

    // ICustomTaskPaneConsumer
    HRESULT CTPFactoryAvailable(office::ICTPFactory* factory) override;

    // Word's application events.
    virtual HRESULT OnDocumentOpen(word::_Document* document);
    virtual HRESULT OnDocumentChange();
    virtual HRESULT OnDocumentBeforeSave(word::_Document* document, com::VARIANT_BOOL* saveAsUI,
                                         com::VARIANT_BOOL* cancel);
    virtual HRESULT OnDocumentBeforeClose(word::_Document* document, com::VARIANT_BOOL* cancel);

    // IQuilloraPluginCallback
    HRESULT OnLoadRibbon(IDispatch* ribbon) override;
    HRESULT OnLoadImage(BSTR imageName, IPictureDisp** image) override;
    HRESULT GetColorToggleImg(IDispatch* control, IPictureDisp** image) override;
    HRESULT GetImage(IDispatch* control, IPictureDisp** image) override;
    HRESULT GetReadOrderImage(IDispatch* control, IPictureDisp** image) override;
    HRESULT RibbonGetReadOrderVisible(IDispatch* control, std::int16_t* visible) override;
    HRESULT GetReadOrderScreentip(IDispatch* control, BSTR* screentip) override;
    HRESULT RibbonReadOrderClick(IDispatch* control) override;
    HRESULT GetColorItemCount(IDispatch* control, std::int32_t* count) override;
    HRESULT GetColorItemId(IDispatch* control, std::int32_t index, BSTR* id) override;
    HRESULT GetColorItemLabel(IDispatch* control, std::int32_t index, BSTR* label) override;
    HRESULT GetColorItemImage(IDispatch* control, std::int32_t index,
                              IPictureDisp** image) override;
    HRESULT GetColorItemHeight(IDispatch* control, std::int32_t* height) override;
    HRESULT GetColorItemWidth(IDispatch* control, std::int32_t* width) override;
    HRESULT GetSelectedColorImage(IDispatch* control, IPictureDisp** image) override;
    HRESULT GetColorSelectedIndex(IDispatch* control, std::int32_t* index) override;
    HRESULT SetColorClick(IDispatch* control, BSTR* selectedId,
                          std::int32_t selectedIndex) override;
    HRESULT SetFromColorNoneClick(IDispatch* control) override;
    HRESULT SetToColorNoneClick(IDispatch* control) override;
    HRESULT SetCustomColorClick(IDispatch* control) override;
    HRESULT RibbonGetUiVisible(IDispatch* control, std::int16_t* visible) override;
    HRESULT RibbonGetUiEnabled(IDispatch* control, std::int16_t* enabled) override;
    HRESULT DoLogin() override;
    HRESULT RibbonLoginClick(IDispatch* control) override;
    HRESULT RibbonHelpClick(IDispatch* control) override;
    HRESULT RibbonAboutClick(IDispatch* control) override;
    HRESULT RibbonOptionsClick(IDispatch* control) override;
    HRESULT RibbonGetLoginLabel(IDispatch* control, BSTR* label) override;
    HRESULT RibbonTranslateSelClick(IDispatch* control) override;
    HRESULT RibbonTranslateAllClick(IDispatch* control) override;
    HRESULT RibbonTranslateConfigClick(IDispatch* control) override;
    HRESULT RibbonShowSourceClick(IDispatch* control) override;
    HRESULT RibbonShowResultClick(IDispatch* control) override;
    HRESULT RibbonShowAllClick(IDispatch* control) override;
    HRESULT RibbonShowHideTransColors(IDispatch* control, std::int16_t pressed) override;
    HRESULT RibbonExportResultClick(IDispatch* control) override;
    HRESULT RibbonExportAllClick(IDispatch* control) override;
    HRESULT RibbonDropDownTransConfigClick(IDispatch* control, BSTR* selectedId,
                                           std::int32_t selectedIndex) override;
    HRESULT OnGetDropDownTransConfigCount(IDispatch* control, std::int32_t* count) override;
    HRESULT OnGetDropDownTransConfigId(IDispatch* control, std::int32_t index, BSTR* id) override;
    HRESULT OnGetDropDownTransConfigLabel(IDispatch* control, std::int32_t index,
                                          BSTR* label) override;
    HRESULT OnGetDropDownTransConfigSelIdx(IDispatch* control, std::int32_t* index) override;
    HRESULT RibbonDigitCheckClick(IDispatch* control, std::int16_t pressed) override;
    HRESULT RibbonDigitSelectColorClick(IDispatch* control, BSTR* selectedId,
                                        std::int32_t selectedIndex) override;
    HRESULT RibbonPunctuateFullCheckClick(IDispatch* control, std::int16_t pressed) override;
    HRESULT RibbonPunctuateHalfCheckClick(IDispatch* control, std::int16_t pressed) override;
    HRESULT RibbonPunctuateSelectColorClick(IDispatch* control, BSTR* selectedId,
                                            std::int32_t selectedIndex) override;
    HRESULT RibbonAddTermClick(IDispatch* control) override;
    HRESULT RibbonShowCorporalClick(IDispatch* control) override;
    HRESULT RibbonTermProffreadClick(IDispatch* control) override;
    HRESULT RibbonTermCheckColorClick(IDispatch* control, BSTR* selectedId,
                                      std::int32_t selectedIndex) override;

    // The record of `document`, made fresh on first lookup; null stands for "no document".
    DocumentState& GetDocumentState(word::_Document* document);
    // Runs one check over the active document's selection (mark 1 shades, 0 resets) with the
    // wait cursor shown and screen updating off; a check asked for while one runs is refused.
    void RunProofread(ProofreadKind kind, int mark);
    // The first language the catalogue knows among the document's first 50 sentences, "none"
    // when no sentence gives one.
    std::u16string DetectDocumentLanguage(word::_Document* document);

private:
    struct TrackedDocument {
        com::ComPtr<word::_Document> document;  // held so that its address is never reused
        DocumentState state;
    };
    struct AdvisedEvent {
        com::DISPID id;
        std::uint32_t cookie;
    };

    void AdviseDocumentEvents();
    void UnadviseDocumentEvents();
    // The active document's state, made current when none is yet.
    DocumentState& CurrentState();
    void InvalidateControl(std::u16string_view id) const;
    void InvalidateLanguageDropDowns() const;
    // The row of the images that depend on the sign-in: 0 signed in, 1 signed out.
    int SignedInRow() const;
    // The custom-style colour a gallery (or its "Others..." button) stands for, or null.
    int* GalleryColor(std::u16string_view controlId) const;
    // Sets a shading colour chosen on the ribbon, redraws the gallery that shows it and
    // re-colours every pair.
    void ApplyPairColor(std::u16string_view galleryId, int color);
    // Whether the document commands may run: the host is Word, a document is open, and neither a
    // whole-document run nor a check is in progress. Both pump messages as they go, so a second
    // command could otherwise change the document under their walk.
    bool DocumentCommandsAvailable() const;
    // The pair operations on the active document; only while the host is Word.
    CBilingualMarkup Markup() const;
    // The translation runs; the last result code (a refusal ends the command with its message).
    int TranslateDocument();
    int TranslateSelection();
    // Runs `run` on the paragraph translation of the active document; its result.
    template <typename Run>
    int WithParagraphTranslation(Run run);
    // Proposes an export name in Save As and lets Word save; 1 when the dialog ran.
    int ExportDocument(ExportMode mode);
    // Sets a check colour chosen in a check gallery or the colour dialog, redraws the gallery
    // and runs the checks that are on for the active document again in it.
    void ApplyCheckColor(std::u16string_view galleryId, int color);
    // The warning that a command needs a signed-in user.
    void ShowSignInWarning() const;

    CConfig* m_config;
    CTranslateConfig* m_catalog;
    CUpdate m_updater;
    int m_updateAvailable = 0;
    std::map<word::_Document*, TrackedDocument> m_documents;
    DocumentState* m_currentState = nullptr;
    ITranslate* m_translator = nullptr;
    com::ComPtr<word::_Application> m_application;
    bool m_hostIsWord = false;
    com::ComPtr<office::ICTPFactory> m_taskPaneFactory;
    CImageStrips m_imageStrips;
    com::ComPtr<office::IRibbonUI> m_ribbon;
    std::array<AdvisedEvent, 4> m_events{};
    std::unique_ptr<CDialogProgress> m_progress;  // while a whole-document run shows it
    bool m_proofreadRunning = false;
};

}  // namespace quillora::addin
