/*
 * Implements the add-in object's life in the host. On connection it reads the configuration, sets
 * up the sign-in and update APIs, subscribes to four Word application events and starts the
 * translation engine; disconnection undoes these steps. The ribbon XML comes from a module
 * resource, and ribbon callbacks reach the object by name through a dispatch map built once from
 * the type library. Document events find or create a DocumentState in a map keyed by the Word
 * document pointer, and m_currentState points into that map for later callbacks. Opening a
 * document runs language detection to preset its languages, then redraws the language drop-downs.
 */
#include "addin/shell/Connect.h"

#include <string>

#include "addin/document/BlankText.h"
#include "addin/shell/AddInModule.h"
#include "addin/shell/CallbackGuard.h"
#include "addin/shell/Identifiers.h"
#include "common/Log.h"
#include "platform/com/EventSink.h"
#include "platform/text/Convert.h"
#include "platform/win/Locale.h"
#include "platform/win/Resources.h"
#include "platform/word/Wrappers.h"
#include "quillora/Config.h"
#include "quillora/Exports.h"
#include "quillora/Translate.h"

namespace quillora::addin {

namespace {

using Events = word::ApplicationEvents2;

// How many sentences language detection looks at, and how long one must be to be sent.
constexpr int kDetectionSentences = 50;
// Sentences shorter than six code units are skipped, because they give detection little to work
// with.
constexpr std::size_t kDetectionMinimumLength = 6;
// Size of the zero-filled buffer the engine writes a detected language code into.
constexpr std::size_t kLanguageCodeUnits = 10;
// The user's interface language code is cut to one less than this, i.e. at most 19 code units.
constexpr std::size_t kUserCodeUnits = 20;

// The document an event argument carries (by value or by reference), or null.
com::ComPtr<word::_Document> DocumentArgument(const com::VARIANT& argument) {
    // Stays null for any other variant type, and also when a by-reference argument has no storage
    // behind it.
    com::IDispatch* dispatch = nullptr;
    if (argument.vt == com::VT_DISPATCH) {
        dispatch = argument.pdispVal;
    } else if (argument.vt == (com::VT_DISPATCH | com::VT_BYREF) && argument.ppdispVal != nullptr) {
        dispatch = *argument.ppdispVal;
    }
    if (dispatch == nullptr) {
        return {};
    }
    // The argument is asked for the Word document interface. A caller receives an empty pointer
    // when that fails.
    return com::ComPtr<com::IDispatch>(dispatch).As<word::_Document>();
}

// The storage of a by-reference boolean event argument, or null.
com::VARIANT_BOOL* BoolArgument(const com::VARIANT& argument) {
    // Only a by-reference VT_BOOL gives writable storage; a by-value flag could not pass a cancel
    // back to Word.
    return argument.vt == (com::VT_BOOL | com::VT_BYREF) ? argument.pboolVal : nullptr;
}

}  // namespace

// The catalogue is taken from the configuration, so m_config must be initialised first. It is
// declared first, so it is.
CConnect::CConnect() : m_config(CConfig::GetConfig()), m_catalog(m_config->GetTranslateConfig()) {}

CConnect::~CConnect() {
    // Unsubscribes in case Word never sent OnDisconnection. Cookies already cleared there make
    // this second pass do nothing.
    UnadviseDocumentEvents();
}

const com::CDispatchMap<IQuilloraPluginCallback>& CConnect::DispatchMap() const {
    using I = IQuilloraPluginCallback;
    // Built once for all instances: each interface member is bound to its name in the type
    // library's IQuilloraPluginCallback description. Office then calls the ribbon callbacks
    // through it by name.
    static const com::CDispatchMap<I> map = [] {
        com::CDispatchMap<I> bound(CAddInModule::Instance().TypeLibrary(),
                                   u"IQuilloraPluginCallback");
        bound.Bind<&I::OnLoadRibbon>(u"OnLoadRibbon")
            .Bind<&I::OnLoadImage>(u"OnLoadImage")
            .Bind<&I::GetColorToggleImg>(u"GetColorToggleImg")
            .Bind<&I::GetImage>(u"GetImage")
            .Bind<&I::GetReadOrderImage>(u"GetReadOrderImage")
            .Bind<&I::RibbonGetReadOrderVisible>(u"RibbonGetReadOrderVisible")
            .Bind<&I::GetReadOrderScreentip>(u"GetReadOrderScreentip")
            .Bind<&I::RibbonReadOrderClick>(u"RibbonReadOrderClick")
            .Bind<&I::GetColorItemCount>(u"GetColorItemCount")
            .Bind<&I::GetColorItemId>(u"GetColorItemId")
            .Bind<&I::GetColorItemLabel>(u"GetColorItemLabel")
            .Bind<&I::GetColorItemImage>(u"GetColorItemImage")
            .Bind<&I::GetColorItemHeight>(u"GetColorItemHeight")
            .Bind<&I::GetColorItemWidth>(u"GetColorItemWidth")
            .Bind<&I::GetSelectedColorImage>(u"GetSelectedColorImage")
            .Bind<&I::GetColorSelectedIndex>(u"GetColorSelectedIndex")
            .Bind<&I::SetColorClick>(u"SetColorClick")
            .Bind<&I::SetFromColorNoneClick>(u"SetFromColorNoneClick")
            .Bind<&I::SetToColorNoneClick>(u"SetToColorNoneClick")
            .Bind<&I::SetCustomColorClick>(u"SetCustomColorClick")
            .Bind<&I::RibbonGetUiVisible>(u"RibbonGetUiVisible")
            .Bind<&I::RibbonGetUiEnabled>(u"RibbonGetUiEnabled")
            .Bind<&I::DoLogin>(u"DoLogin")
            .Bind<&I::RibbonLoginClick>(u"RibbonLoginClick")
            .Bind<&I::RibbonHelpClick>(u"RibbonHelpClick")
            .Bind<&I::RibbonAboutClick>(u"RibbonAboutClick")
            .Bind<&I::RibbonOptionsClick>(u"RibbonOptionsClick")
            .Bind<&I::RibbonGetLoginLabel>(u"RibbonGetLoginLabel")
            .Bind<&I::RibbonTranslateSelClick>(u"RibbonTranslateSelClick")
            .Bind<&I::RibbonTranslateAllClick>(u"RibbonTranslateAllClick")
            .Bind<&I::RibbonTranslateConfigClick>(u"RibbonTranslateConfigClick")
            .Bind<&I::RibbonShowSourceClick>(u"RibbonShowSourceClick")
            .Bind<&I::RibbonShowResultClick>(u"RibbonShowResultClick")
            .Bind<&I::RibbonShowAllClick>(u"RibbonShowAllClick")
            .Bind<&I::RibbonShowHideTransColors>(u"RibbonShowHideTransColors")
            .Bind<&I::RibbonExportResultClick>(u"RibbonExportResultClick")
            .Bind<&I::RibbonExportAllClick>(u"RibbonExportAllClick")
            .Bind<&I::RibbonDropDownTransConfigClick>(u"RibbonDropDownTransConfigClick")
            .Bind<&I::OnGetDropDownTransConfigCount>(u"OnGetDropDownTransConfigCount")
            .Bind<&I::OnGetDropDownTransConfigId>(u"OnGetDropDownTransConfigId")
            .Bind<&I::OnGetDropDownTransConfigLabel>(u"OnGetDropDownTransConfigLabel")
            .Bind<&I::OnGetDropDownTransConfigSelIdx>(u"OnGetDropDownTransConfigSelIdx")
            .Bind<&I::RibbonDigitCheckClick>(u"RibbonDigitCheckClick")
            .Bind<&I::RibbonDigitSelectColorClick>(u"RibbonDigitSelectColorClick")
            .Bind<&I::RibbonPunctuateFullCheckClick>(u"RibbonPunctuateFullCheckClick")
            .Bind<&I::RibbonPunctuateHalfCheckClick>(u"RibbonPunctuateHalfCheckClick")
            .Bind<&I::RibbonPunctuateSelectColorClick>(u"RibbonPunctuateSelectColorClick")
            .Bind<&I::RibbonAddTermClick>(u"RibbonAddTermClick")
            .Bind<&I::RibbonShowCorporalClick>(u"RibbonShowCorporalClick")
            .Bind<&I::RibbonTermProffreadClick>(u"RibbonTermProffreadClick")
            .Bind<&I::RibbonTermCheckColorClick>(u"RibbonTermCheckColorClick");
        return bound;
    }();
    return map;
}

HRESULT CConnect::OnConnection(IDispatch* application, office::ext_ConnectMode, IDispatch*,
                               com::SAFEARRAY**) {
    return GuardCallback("OnConnection", [&] {
        // The log is opened first so that failures in the later steps can be written to it.
        LogOpen();
        m_imageStrips.Load();
        if (application != nullptr) {
            // m_hostIsWord becomes true only when the host object answers as Word's application.
            // For any other host, the configuration, sign-in and event steps are skipped.
            m_application = com::ComPtr<IDispatch>(application).As<word::_Application>();
            m_hostIsWord = static_cast<bool>(m_application);
        }
        if (m_hostIsWord) {
            CConfig::InitMessage();
            m_config->ReadProductFile();
            m_config->ReadDictFile();
            // The product file must be read before this point, because its init, login, logout,
            // user and update entries feed the sign-in and update APIs.
            CProduct* product = m_config->GetProduct();
            m_config->GetLogin()->InitApi(product->init, product->login, product->logout,
                                          product->user);
            m_updater.SetApiUpdate(product->update.c_str());
            AdviseDocumentEvents();
        }
        // The engine and one translator are created for any host. Detection returns "none" while
        // m_translator is still null.
        Trans_Init();
        m_translator = Trans_CreateTranslate(1);
        return com::S_OK;
    });
}

HRESULT CConnect::OnDisconnection(office::ext_DisconnectMode, com::SAFEARRAY**) {
    return GuardCallback("OnDisconnection", [&] {
        // The ribbon is dropped first, so later invalidations during shutdown do nothing.
        m_ribbon = nullptr;
        if (m_hostIsWord) {
            // Configuration is written while the host is still connected, and before the event
            // subscriptions and the application pointer are released.
            m_config->WriteConfigFile();
            UnadviseDocumentEvents();
            m_application = nullptr;
        }
        // The translator is deleted before Trans_Destroy tears down the engine that made it.
        if (m_translator != nullptr) {
            Trans_DeleteTranslate(m_translator);
            m_translator = nullptr;
        }
        Trans_Destroy();
        m_imageStrips.Clear();
        LogClose();
        return com::S_OK;
    });
}

HRESULT CConnect::OnAddInsUpdate(com::SAFEARRAY**) {
    // Has nothing to do, so it needs no guard.
    return com::S_OK;
}

HRESULT CConnect::OnStartupComplete(com::SAFEARRAY**) {
    return GuardCallback("OnStartupComplete", [&] {
        CLogin* login = m_config->GetLogin();
        // Auto-login runs only after startup completes. The configuration is written only when the
        // login actually succeeded.
        if (login->NeedAutoLogin() != 0) {
            login->DoLogin(1);
            if (login->IsLoginInOK() != 0) {
                m_config->WriteConfigFile();
            }
        }
        // The update check result is kept for later ribbon use.
        m_updateAvailable = m_updater.NeedUpdate();
        return com::S_OK;
    });
}

HRESULT CConnect::OnBeginShutdown(com::SAFEARRAY**) {
    return com::S_OK;
}

HRESULT CConnect::GetCustomUI(BSTR, BSTR* xml) {
    // Checked outside the guard because there is nowhere to write the XML.
    if (xml == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("GetCustomUI", [&] {
        // A missing resource yields empty text, so Office receives an empty string rather than an
        // error.
        std::string_view bytes = win::ModuleResources().Find("XML", kCustomUiResource).value_or("");
        // Strips a UTF-8 byte order mark. Otherwise the converted XML would begin with U+FEFF
        // before its first element.
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        }
        const std::u16string text = text::Utf8ToUtf16(bytes);
        *xml = com::SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
        // SysAllocStringLen returns null only when allocation fails.
        return *xml == nullptr ? com::E_OUTOFMEMORY : com::S_OK;
    });
}

HRESULT CConnect::CTPFactoryAvailable(office::ICTPFactory* factory) {
    // Kept for creating custom task panes later. A null factory is stored as null.
    m_taskPaneFactory = com::ComPtr<office::ICTPFactory>(factory);
    return com::S_OK;
}

void CConnect::AdviseDocumentEvents() {
    // DISPPARAMS holds its arguments last-first. For example, DocumentBeforeSave(Doc, SaveAsUI,
    // Cancel) arrives with Doc in rgvarg[2] and Cancel in rgvarg[0].
    const std::array<std::pair<com::DISPID, com::EventHandler>, 4> handlers = {{
        {Events::kDocumentChange, [this](com::DISPPARAMS&) { return OnDocumentChange(); }},
        {Events::kDocumentOpen,
         [this](com::DISPPARAMS& params) {
             // A wrong argument count is answered with DISP_E_BADPARAMCOUNT before any argument is
             // read.
             if (params.cArgs != 1) {
                 return com::DISP_E_BADPARAMCOUNT;
             }
             return OnDocumentOpen(DocumentArgument(params.rgvarg[0]).Get());
         }},
        {Events::kDocumentBeforeSave,
         [this](com::DISPPARAMS& params) {
             if (params.cArgs != 3) {
                 return com::DISP_E_BADPARAMCOUNT;
             }
             return OnDocumentBeforeSave(DocumentArgument(params.rgvarg[2]).Get(),
                                         BoolArgument(params.rgvarg[1]),
                                         BoolArgument(params.rgvarg[0]));
         }},
        {Events::kDocumentBeforeClose,
         [this](com::DISPPARAMS& params) {
             // DocumentBeforeClose(Doc, Cancel) arrives as rgvarg[1] = Doc and rgvarg[0] = Cancel.
             if (params.cArgs != 2) {
                 return com::DISP_E_BADPARAMCOUNT;
             }
             return OnDocumentBeforeClose(DocumentArgument(params.rgvarg[1]).Get(),
                                          BoolArgument(params.rgvarg[0]));
         }},
    }};
    // Each event gets its own sink and its own Advise on the application. The events are
    // subscribed in array order.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        com::ComPtr<com::IDispatch> sink;
        // A failure throws out of the loop. The cookies already stored in m_events still let
        // UnadviseDocumentEvents release the earlier subscriptions.
        com::ThrowIfFailed(com::CreateEventSink(handlers[i].first, handlers[i].second, sink.Put()));
        std::uint32_t cookie = 0;
        com::ThrowIfFailed(m_application->Advise(sink.Get(), &cookie));
        // Recorded only after Advise succeeds, so a cookie of 0 means nothing to release.
        m_events[i] = {handlers[i].first, cookie};
    }
}

void CConnect::UnadviseDocumentEvents() {
    for (AdvisedEvent& event : m_events) {
        // Without the application there is nothing to unadvise. The entry is still cleared so that
        // a later call skips it.
        if (event.cookie != 0 && m_application) {
            m_application->Unadvise(event.cookie);
        }
        event = {};
    }
}

HRESULT CConnect::OnDocumentOpen(word::_Document* document) {
    return GuardCallback("OnDocumentOpen", [&] {
        // Also the result when the event argument was not a Word document.
        if (document == nullptr) {
            return com::E_INVALIDARG;
        }
        const std::u16string detected = DetectDocumentLanguage(document);
        // Detection returns "none" rather than empty when it finds nothing, and that value is
        // stored as the source language below.
        if (detected.empty()) {
            return com::S_OK;
        }
        std::u16string userCode;
        // Maps the user's Windows UI language to the catalogue's code so it can be compared with
        // the detected one.
        m_catalog->GetLangMap().GetLang(win::GetUserDefaultUILanguage(), userCode);
        userCode.resize(std::min(userCode.size(), kUserCodeUnits - 1));
        DocumentState& state = GetDocumentState(document);
        // The opened document becomes current, so later ribbon getters read its languages.
        m_currentState = &state;
        state.sourceLanguage = detected;
        // The target is changed only when the source matches the user's own language. For example,
        // detected "en" with an English UI gives target "zh", and detected "fr" with a French UI
        // gives "en"; otherwise the stored target stays.
        if (detected == userCode) {
            state.targetLanguage = detected == u"en" ? u"zh" : u"en";
        }
        InvalidateLanguageDropDowns();
        return com::S_OK;
    });
}

HRESULT CConnect::OnDocumentChange() {
    return GuardCallback("OnDocumentChange", [&] {
        // Without Word there is no active document to switch to.
        if (!m_hostIsWord) {
            return com::S_OK;
        }
        const word::CDocument active = word::CApplication(m_application).ActiveDocument();
        // Switches the current record to the newly active document, creating one if this document
        // has not been seen yet.
        m_currentState = &GetDocumentState(active.Get());
        InvalidateLanguageDropDowns();
        return com::S_OK;
    });
}

HRESULT CConnect::OnDocumentBeforeSave(word::_Document*, com::VARIANT_BOOL*,
                                       com::VARIANT_BOOL* cancel) {
    // Every save passes untouched: an export writes a copy of its own and saves that.
    return GuardCallback("OnDocumentBeforeSave", [&] {
        // Writes only when Word passed by-reference storage, and always lets the save go ahead.
        if (cancel != nullptr) {
            *cancel = com::VARIANT_FALSE;
        }
        return com::S_OK;
    });
}

HRESULT CConnect::OnDocumentBeforeClose(word::_Document*, com::VARIANT_BOOL* cancel) {
    // Runs without GuardCallback because it only writes a flag and calls nothing that can throw.
    if (cancel != nullptr) {
        *cancel = com::VARIANT_FALSE;
    }
    return com::S_OK;
}

DocumentState& CConnect::GetDocumentState(word::_Document* document) {
    // try_emplace adds a default record only for a new pointer. std::map never moves its nodes, so
    // references kept in m_currentState stay valid as other documents are added.
    auto [entry, added] = m_documents.try_emplace(document);
    if (added) {
        // A reference is taken only on first insertion. A null key gets an empty pointer and
        // stands for "no document".
        entry->second.document = com::ComPtr<word::_Document>(document);
    }
    return entry->second.state;
}

std::u16string CConnect::DetectDocumentLanguage(word::_Document* document) {
    // Without a translator the answer is "none" at once, with no sentences read.
    if (m_translator == nullptr) {
        return u"none";
    }
    word::CRange range =
        word::CDocument(com::ComPtr<word::_Document>(document)).Sentences().First();
    // Walks at most 50 sentences from the first, and stops early when Next yields an empty range
    // at the document's end.
    for (int i = 0; i < kDetectionSentences && range; ++i) {
        const std::u16string text = range.Text();
        // Blank sentences and sentences under six code units are skipped without calling the
        // engine.
        if (!IsBlankText(text) && text.size() >= kDetectionMinimumLength) {
            // The buffer is zero-filled, so an engine that writes nothing leaves an empty code and
            // the walk goes on.
            std::array<char16_t, kLanguageCodeUnits> code{};
            m_translator->DetectLanguage(text.c_str(), code.data());
            const std::u16string detected(code.data());
            if (!detected.empty()) {
                // The first non-empty code decides the result. An unknown code gives "none"
                // without looking at further sentences.
                return m_catalog->IsLanguageExits(detected) != 0 ? detected : u"none";
            }
        }
        range = range.Next(word::wdSentence, 1);
    }
    return u"none";
}

DocumentState& CConnect::CurrentState() {
    // Resolved only once. Document events replace the pointer later.
    if (m_currentState == nullptr) {
        word::_Document* active = nullptr;
        com::ComPtr<word::_Document> held;
        // Without Word, or when the active document cannot be read, the record for the null key is
        // used.
        if (m_hostIsWord && com::Succeeded(m_application->get_ActiveDocument(held.Put()))) {
            active = held.Get();
        }
        m_currentState = &GetDocumentState(active);
    }
    return *m_currentState;
}

void CConnect::InvalidateControl(std::u16string_view id) const {
    // Has no effect before OnLoadRibbon stores the ribbon or after disconnection clears it.
    if (m_ribbon) {
        const com::CComBSTR controlId(id);
        m_ribbon->InvalidateControl(controlId.Get());
    }
}

void CConnect::InvalidateLanguageDropDowns() const {
    // Redraws the source, target and profession drop-downs so that they show the current
    // document's state.
    InvalidateControl(u"dropDownFrom");
    InvalidateControl(u"dropDownTo");
    InvalidateControl(u"dropDownProfession");
}

}  // namespace quillora::addin
