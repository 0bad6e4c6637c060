#include "wordmodel/ModelApplication.h"

#include <algorithm>
#include <string>

#include "platform/com/ErrorInfo.h"
#include "platform/text/Convert.h"
#include "wordmodel/ModelDocuments.h"
#include "wordmodel/ModelErrors.h"
#include "wordmodel/ModelSelection.h"
#include "wordmodel/ModelWindow.h"

namespace quillora::wordmodel {

CModelApplication::CModelApplication() = default;

CModelApplication::~CModelApplication() {
    for (const auto& document : m_documents) {
        document->SetApplication(nullptr);
    }
}

namespace {

com::VARIANT DocumentArgument(com::IDispatch** document) {
    com::VARIANT argument{};
    argument.vt = com::VT_DISPATCH | com::VT_BYREF;
    argument.ppdispVal = document;
    return argument;
}

com::VARIANT BoolArgument(com::VARIANT_BOOL* value) {
    com::VARIANT argument{};
    argument.vt = com::VT_BOOL | com::VT_BYREF;
    argument.pboolVal = value;
    return argument;
}

}  // namespace

void CModelApplication::Raise(com::DISPID id, std::vector<com::VARIANT> arguments) {
    std::vector<com::ComPtr<com::IDispatch>> sinks;
    for (const auto& [cookie, sink] : m_sinks) {
        sinks.push_back(sink);
    }
    for (const auto& sink : sinks) {
        com::DISPPARAMS params{arguments.data(), nullptr,
                               static_cast<std::uint32_t>(arguments.size()), 0};
        sink->Invoke(id, com::GUID_NULL, com::LOCALE_USER_DEFAULT, com::DISPATCH_METHOD, &params,
                     nullptr, nullptr, nullptr);
    }
}

void CModelApplication::RaiseDocumentChange() {
    Raise(word::ApplicationEvents2::kDocumentChange, {});
}

std::u16string CModelApplication::NextNewName() const {
    const std::string number = std::to_string(m_newDocuments + 1);
    return u"Document" + std::u16string(number.begin(), number.end());
}

void CModelApplication::AddNewDocument(const com::ComPtr<CModelDocument>& document) {
    ++m_newDocuments;
    document->SetApplication(this);
    m_documents.push_back(document);
    MakeActive(document);
    RaiseDocumentChange();
}

com::ComPtr<CModelDocument> CModelApplication::NewDocument() {
    auto document = CModelDocument::Create(NextNewName());
    AddNewDocument(document);
    return document;
}

com::HRESULT CModelApplication::NewDocument(const std::u16string& templatePath,
                                            com::ComPtr<CModelDocument>* document) {
    std::string problem;
    auto created = CModelDocument::FromTemplate(NextNewName(), templatePath, &problem);
    if (!created) {
        return com::ReportError(u"Quillora document model", text::Utf8ToUtf16(problem),
                                word::Documents::kIid, com::E_FAIL);
    }
    AddNewDocument(created);
    *document = std::move(created);
    return com::S_OK;
}

void CModelApplication::OpenDocument(const com::ComPtr<CModelDocument>& document) {
    document->SetApplication(this);
    m_documents.push_back(document);
    MakeActive(document);
    com::IDispatch* opened = document.Get();
    Raise(word::ApplicationEvents2::kDocumentOpen, {DocumentArgument(&opened)});
    RaiseDocumentChange();
}

com::HRESULT CModelApplication::OpenFile(const std::u16string& path,
                                         com::ComPtr<CModelDocument>* document) {
    std::string problem;
    auto opened = CModelDocument::OpenFile(path, &problem);
    if (!opened) {
        return com::ReportError(u"Quillora document model", text::Utf8ToUtf16(problem),
                                word::Documents::kIid, com::E_FAIL);
    }
    OpenDocument(opened);
    *document = std::move(opened);
    return com::S_OK;
}

void CModelApplication::Activate(const com::ComPtr<CModelDocument>& document) {
    MakeActive(document);
    RaiseDocumentChange();
}

void CModelApplication::MakeActive(const com::ComPtr<CModelDocument>& document) {
    std::erase(m_activated, document);
    m_activated.push_back(document);
    m_active = document;
}

bool CModelApplication::CloseDocument(const com::ComPtr<CModelDocument>& document) {
    com::IDispatch* closing = document.Get();
    com::VARIANT_BOOL cancel = com::VARIANT_FALSE;
    Raise(word::ApplicationEvents2::kDocumentBeforeClose,
          {BoolArgument(&cancel), DocumentArgument(&closing)});
    if (cancel != com::VARIANT_FALSE) {
        return false;
    }
    std::erase(m_documents, document);
    std::erase(m_activated, document);
    document->SetApplication(nullptr);
    if (m_active == document) {
        // As Word does, the document active before it comes back.
        m_active = m_activated.empty() ? nullptr : m_activated.back();
    }
    RaiseDocumentChange();
    return true;
}

bool CModelApplication::RaiseDocumentBeforeSave(CModelDocument& document, bool saveAsUI) {
    com::IDispatch* saving = &document;
    com::VARIANT_BOOL shown = saveAsUI ? com::VARIANT_TRUE : com::VARIANT_FALSE;
    com::VARIANT_BOOL cancel = com::VARIANT_FALSE;
    Raise(word::ApplicationEvents2::kDocumentBeforeSave,
          {BoolArgument(&cancel), BoolArgument(&shown), DocumentArgument(&saving)});
    return cancel != com::VARIANT_FALSE;
}

com::HRESULT CModelApplication::WriteDocument(CModelDocument& document,
                                              const std::u16string& path) {
    return m_writer ? m_writer(document, path) : document.WriteDocx(path);
}

std::optional<std::u16string> CModelApplication::ChooseFile(
    word::MsoFileDialogType type, const std::u16string& initialName) const {
    if (!m_fileChooser) {
        return std::nullopt;
    }
    return m_fileChooser(type, initialName);
}

com::HRESULT CModelApplication::get_ActiveDocument(word::_Document** document) {
    if (!m_active) {
        return kErrorNoDocumentOpen;
    }
    return HandOut(m_active, document);
}

com::HRESULT CModelApplication::get_ActiveWindow(word::Window** window) {
    if (!m_active) {
        return kErrorNoDocumentOpen;
    }
    return HandOut(MakeObject<CModelWindow>(m_active), window);
}

com::HRESULT CModelApplication::get_Documents(word::Documents** documents) {
    return HandOut(MakeObject<CModelDocuments>(com::ComPtr<CModelApplication>(this)), documents);
}

com::HRESULT CModelApplication::get_Selection(word::Selection** selection) {
    if (!m_active) {
        return kErrorNoDocumentOpen;
    }
    return HandOut(MakeObject<CModelSelection>(m_active), selection);
}

com::HRESULT CModelApplication::get_ScreenUpdating(bool* updating) {
    return Output(updating, m_screenUpdating);
}

com::HRESULT CModelApplication::put_ScreenUpdating(bool updating) {
    m_screenUpdating = updating;
    return com::S_OK;
}

com::HRESULT CModelApplication::ScreenRefresh() {
    ++m_refreshCount;
    return com::S_OK;
}

com::HRESULT CModelApplication::LinesToPoints(float lines, float* points) {
    return Output(points, lines * 12.0f);
}

com::HRESULT CModelApplication::get_FileDialog(word::MsoFileDialogType type,
                                               word::FileDialog** dialog) {
    return HandOut(MakeObject<CModelFileDialog>(com::ComPtr<CModelApplication>(this), type),
                   dialog);
}

com::HRESULT CModelApplication::Advise(com::IDispatch* sink, std::uint32_t* cookie) {
    if (sink == nullptr) {
        return com::E_POINTER;
    }
    const std::uint32_t id = m_nextCookie++;
    m_sinks.emplace(id, com::ComPtr<com::IDispatch>(sink));
    return Output(cookie, id);
}

com::HRESULT CModelApplication::Unadvise(std::uint32_t cookie) {
    return m_sinks.erase(cookie) == 1 ? com::S_OK : com::E_INVALIDARG;
}

}  // namespace quillora::wordmodel
