// The ribbon commands that work on the document: the translation runs, the display and
// reading-order commands, and export.

#include "addin/document/ParagraphTranslation.h"
#include "addin/document/TranslationRequests.h"
#include "addin/document/TranslationRun.h"
#include "addin/shell/AddInSettings.h"
#include "addin/shell/CallbackGuard.h"
#include "addin/shell/Connect.h"
#include "addin/shell/Identifiers.h"
#include "addin/shell/RibbonControl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "platform/win/Resources.h"
#include "platform/word/Wrappers.h"
#include "quillora/Config.h"
#include "quillora/DialogExports.h"

namespace quillora::addin {

namespace {

// Runs a document command when it is available (see DocumentCommandsAvailable).
template <typename Command>
HRESULT DocumentCommand(std::string_view callback, IDispatch* control, bool available,
                        Command command) {
    // The id is read before availability is checked. An unavailable command returns S_OK without
    // running, so the ribbon sees no error.
    return GuardCallback(callback, [&] {
        const std::u16string id = RibbonControlId(control);
        if (available) {
            command(id);
        }
        return com::S_OK;
    });
}

}  // namespace

// Commands are refused in another host, while a full-document run holds the progress dialog, while
// proofreading runs, or when Word gives no active document or a null one.
bool CConnect::DocumentCommandsAvailable() const {
    com::ComPtr<word::_Document> active;
    return m_hostIsWord && !m_progress && !m_proofreadRunning &&
           com::Succeeded(m_application->get_ActiveDocument(active.Put())) && active;
}

// Built anew on each call from the application and the current custom style.
CBilingualMarkup CConnect::Markup() const {
    return CBilingualMarkup(word::CApplication(m_application), *m_config->GetCustomStyle());
}

template <typename Run>
int CConnect::WithParagraphTranslation(Run run) {
    const word::CApplication application(m_application);
    DocumentState& state = GetDocumentState(application.ActiveDocument().Get());
    const CBilingualMarkup markup = Markup();
    CTranslationRequests requests(*m_translator);
    const CParagraphTranslation paragraphs(application, requests, *m_config->GetCustomStyle(),
                                           markup, [&] {
                                               markup.SetNewTranslationOrder(state);
                                               InvalidateControl(u"butSourceReadOrder");
                                               InvalidateControl(u"butResultReadOrder");
                                           });
    CTranslationRun translationRun(application, *m_config, *m_translator, requests, paragraphs,
                                   m_progress.get(),
                                   PrefetchRequests(com::CRegistryStore::Default()));
    return run(translationRun, state);
}

int CConnect::TranslateDocument() {
    return WithParagraphTranslation(
        [](CTranslationRun& run, DocumentState& state) { return run.TranslateDocument(state); });
}

int CConnect::TranslateSelection() {
    return WithParagraphTranslation(
        [](CTranslationRun& run, DocumentState& state) { return run.TranslateSelection(state); });
}

HRESULT CConnect::RibbonTranslateAllClick(IDispatch* control) {
    return DocumentCommand(
        "RibbonTranslateAllClick", control, DocumentCommandsAvailable() && m_translator != nullptr,
        [&](const std::u16string&) {
            const win::CResourceModule& resources = win::ModuleResources();
            // Only OK continues; Cancel or closing the box leaves the document untouched.
            if (ui::MessageBoxEx(
                    ui::FindHostMainWindow(), resources.LoadString(kStringConfirmTranslateAll),
                    resources.LoadString(kStringConfirm), ui::MB_ICONQUESTION | ui::MB_OKCANCEL,
                    m_config->GetLanguage()) != ui::IDOK) {
                return;
            }
            // The dialog is created before the run, so CTranslationRun receives it and
            // DocumentCommandsAvailable refuses other commands until it is reset.
            m_progress = std::make_unique<CDialogProgress>();
            m_progress->Create(ui::FindHostMainWindow());
            m_progress->ShowWindow(ui::ShowCommand::Show);
            int result = 0;
            try {
                result = TranslateDocument();
            } catch (...) {
                m_progress->DestroyWindow();
                m_progress.reset();
                throw;
            }
            m_progress->DestroyWindow();
            m_progress.reset();
            // A refusal result is reported in an error box; any other result shows nothing.
            if (IsRefusal(result)) {
                Trans_MessageBox(nullptr, ui::MB_ICONERROR, result);
            }
        });
}

HRESULT CConnect::RibbonTranslateSelClick(IDispatch* control) {
    return DocumentCommand("RibbonTranslateSelClick", control,
                           DocumentCommandsAvailable() && m_translator != nullptr,
                           [&](const std::u16string&) {
                               // Selection runs have no confirmation and no progress dialog.
                               const int result = TranslateSelection();
                               if (IsRefusal(result)) {
                                   Trans_MessageBox(nullptr, ui::MB_ICONERROR, result);
                               }
                           });
}

HRESULT CConnect::RibbonShowSourceClick(IDispatch* control) {
    return DocumentCommand("RibbonShowSourceClick", control, DocumentCommandsAvailable(),
                           [&](const std::u16string&) { Markup().ShowSource(); });
}

HRESULT CConnect::RibbonShowResultClick(IDispatch* control) {
    return DocumentCommand("RibbonShowResultClick", control, DocumentCommandsAvailable(),
                           [&](const std::u16string&) { Markup().ShowTranslation(); });
}

HRESULT CConnect::RibbonShowAllClick(IDispatch* control) {
    return DocumentCommand(
        "RibbonShowAllClick", control, DocumentCommandsAvailable(), [&](const std::u16string&) {
            const word::CDocument active = word::CApplication(m_application).ActiveDocument();
            Markup().ShowBilingual(&GetDocumentState(active.Get()));
        });
}

HRESULT CConnect::RibbonShowHideTransColors(IDispatch* control, std::int16_t pressed) {
    // pressed is compared with VARIANT_TRUE; any other value hides the colours.
    return DocumentCommand(
        "RibbonShowHideTransColors", control, DocumentCommandsAvailable(),
        [&](const std::u16string&) { Markup().ShowColors(pressed == com::VARIANT_TRUE); });
}

HRESULT CConnect::RibbonReadOrderClick(IDispatch* control) {
    return DocumentCommand(
        "RibbonReadOrderClick", control, DocumentCommandsAvailable(),
        [&](const std::u16string& id) {
            const DocumentState& state =
                GetDocumentState(word::CApplication(m_application).ActiveDocument().Get());
            // The source button applies the source reading order; every other id applies the
            // target order.
            Markup().SetSelectionReadingOrder(id == u"butSourceReadOrder" ? state.sourceReadOrder
                                                                          : state.targetReadOrder);
        });
}

int CConnect::ExportDocument(ExportMode mode) {
    const word::CApplication application(m_application);
    const word::CDocument document = application.ActiveDocument();
    // Export needs a translated document. Without bilingual markup the user is warned and 0 is
    // returned.
    if (!HasBilingualMarkup(document)) {
        ui::MessageBoxEx(ui::FindHostMainWindow(),
                         win::ModuleResources().LoadString(kStringTranslateFirst), u"",
                         ui::MB_ICONWARNING | ui::MB_OK, m_config->GetLanguage());
        return 0;
    }
    const DocumentState& state = GetDocumentState(document.Get());
    // Only a bilingual export puts the source language into the proposed name; a translation
    // export passes an empty source.
    const std::u16string name = MakeExportName(
        document, mode == ExportMode::Bilingual ? state.sourceLanguage : u"", state.targetLanguage);
    const word::CFileDialog dialog = application.FileDialog(word::msoFileDialogSaveAs);
    dialog.SetInitialFileName(name);
    if (dialog.Show() == word::kFileDialogChosen) {
        // Item(1) is the first path in the dialog's one-based list of selected items.
        const word::CDocument copy =
            WriteExportCopy(application, Markup(), document, dialog.SelectedItems().Item(1), mode);
        // The copy came and went through the document events; keeping its state would keep the
        // whole closed copy alive for every export.
        if (const auto tracked = m_documents.find(copy.Get()); tracked != m_documents.end()) {
            // Erasing the entry destroys its state, so a current-state pointer into it is cleared
            // first to keep it from dangling.
            if (m_currentState == &tracked->second.state) {
                m_currentState = nullptr;
            }
            m_documents.erase(tracked);
        }
    }
    // 1 is returned whether the user saved the copy or cancelled the dialog.
    return 1;
}

HRESULT CConnect::RibbonExportResultClick(IDispatch* control) {
    return DocumentCommand("RibbonExportResultClick", control, DocumentCommandsAvailable(),
                           [&](const std::u16string&) { ExportDocument(ExportMode::Translation); });
}

HRESULT CConnect::RibbonExportAllClick(IDispatch* control) {
    return DocumentCommand("RibbonExportAllClick", control, DocumentCommandsAvailable(),
                           [&](const std::u16string&) { ExportDocument(ExportMode::Bilingual); });
}

}  // namespace quillora::addin
