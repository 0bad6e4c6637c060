#include "wordmodel/ModelDocument.h"

#include "platform/com/ErrorInfo.h"
#include "platform/text/Convert.h"
#include "wordmodel/ModelApplication.h"
#include "wordmodel/ModelBookmarks.h"
#include "wordmodel/ModelErrors.h"
#include "wordmodel/ModelFields.h"
#include "wordmodel/ModelParagraphs.h"
#include "wordmodel/ModelRange.h"
#include "wordmodel/ModelWindow.h"

namespace quillora::wordmodel {

CModelDocument::CModelDocument(std::u16string name)
    : m_name(name),
      m_fullName(std::move(name)),
      m_fields(m_story),
      m_selection(std::make_unique<CLiveSpan>(m_story.Markers(), Span{0, 0})) {}

com::ComPtr<CModelDocument> CModelDocument::Create(std::u16string name) {
    return MakeObject<CModelDocument>(std::move(name));
}

com::ComPtr<CModelDocument> CModelDocument::OpenFile(const std::u16string& path,
                                                     std::string* error) {
    const auto slash = path.find_last_of(u"/\\");
    auto document =
        FromTemplate(slash == std::u16string::npos ? path : path.substr(slash + 1), path, error);
    if (document) {
        document->m_fullName = path;
        document->m_hasFile = true;
    }
    return document;
}

com::ComPtr<CModelDocument> CModelDocument::FromTemplate(std::u16string name,
                                                         const std::u16string& path,
                                                         std::string* error) {
    auto document = Create(std::move(name));
    document->m_file = docx::CDocxFile::Open(text::Utf16ToUtf8(path), document->m_story,
                                             document->m_fields, error);
    if (!document->m_file) {
        return nullptr;
    }
    // Word starts a document with the caret at its start.
    document->SetSelection({0, 0});
    return document;
}

com::HRESULT CModelDocument::WriteDocx(const std::u16string& path) {
    if (!m_file) {
        m_file = docx::CDocxFile::CreateEmpty();
    }
    const std::string problem = m_file->Save(text::Utf16ToUtf8(path), m_story, m_fields);
    if (!problem.empty()) {
        return com::ReportError(u"Quillora document model", text::Utf8ToUtf16(problem),
                                word::_Document::kIid, com::E_FAIL);
    }
    return com::S_OK;
}

com::ComPtr<CModelRange> CModelDocument::MakeRange(Span span) {
    return MakeObject<CModelRange>(com::ComPtr<CModelDocument>(this), span);
}

com::HRESULT CModelDocument::Save(const std::u16string& path, SaveAsUi ui) {
    if (m_application != nullptr) {
        if (m_application->RaiseDocumentBeforeSave(*this, ui == SaveAsUi::Shown)) {
            return kErrorSaveCancelled;
        }
        const com::HRESULT written = m_application->WriteDocument(*this, path);
        if (com::Failed(written)) {
            return written;
        }
    }
    m_fullName = path;
    m_hasFile = true;
    const auto slash = path.find_last_of(u"/\\");
    m_name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    return com::S_OK;
}

com::HRESULT CModelDocument::get_Name(std::u16string* name) {
    return Output(name, m_name);
}

com::HRESULT CModelDocument::get_FullName(std::u16string* name) {
    return Output(name, m_fullName);
}

com::HRESULT CModelDocument::get_Bookmarks(word::Bookmarks** bookmarks) {
    return HandOut(MakeObject<CModelBookmarks>(com::ComPtr<CModelDocument>(this), std::nullopt),
                   bookmarks);
}

com::HRESULT CModelDocument::get_Paragraphs(word::Paragraphs** paragraphs) {
    return HandOut(MakeObject<CModelParagraphs>(com::ComPtr<CModelDocument>(this), std::nullopt),
                   paragraphs);
}

com::HRESULT CModelDocument::get_Sentences(word::Sentences** sentences) {
    return HandOut(MakeObject<CModelSentences>(com::ComPtr<CModelDocument>(this),
                                               Span{0, m_story.Length()}, word::wdSentence),
                   sentences);
}

com::HRESULT CModelDocument::get_Fields(word::Fields** fields) {
    return HandOut(MakeObject<CModelFields>(com::ComPtr<CModelDocument>(this)), fields);
}

com::HRESULT CModelDocument::get_Content(word::Range** range) {
    return HandOut(MakeRange({0, m_story.Length()}), range);
}

com::HRESULT CModelDocument::Range(std::int32_t start, std::int32_t end, word::Range** range) {
    const std::int32_t length = m_story.Length();
    if (start < 0 || end < start || end > length) {
        return com::E_INVALIDARG;
    }
    return HandOut(MakeRange({start, end}), range);
}

com::HRESULT CModelDocument::get_ActiveWindow(word::Window** window) {
    return HandOut(MakeObject<CModelWindow>(com::ComPtr<CModelDocument>(this)), window);
}

com::HRESULT CModelDocument::SaveAs(const std::u16string& fileName) {
    return Save(fileName, SaveAsUi::NotShown);
}

com::HRESULT CModelDocument::Close(word::WdSaveOptions saveChanges) {
    if (m_application == nullptr) {
        return com::E_UNEXPECTED;
    }
    if (saveChanges == word::wdSaveChanges) {
        if (const com::HRESULT saved = Save(); com::Failed(saved)) {
            return saved;
        }
    }
    m_application->CloseDocument(com::ComPtr<CModelDocument>(this));
    return com::S_OK;
}

com::HRESULT CModelDocument::Save() {
    if (m_hasFile) {
        return Save(m_fullName, SaveAsUi::NotShown);
    }
    const auto chosen = m_application != nullptr
                            ? m_application->ChooseFile(word::msoFileDialogSaveAs, m_name)
                            : std::nullopt;
    if (!chosen) {
        return kErrorSaveCancelled;
    }
    return Save(*chosen, SaveAsUi::Shown);
}

}  // namespace quillora::wordmodel
