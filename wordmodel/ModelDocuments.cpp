#include "wordmodel/ModelDocuments.h"

#include "wordmodel/ModelErrors.h"

namespace quillora::wordmodel {

com::HRESULT CModelDocuments::get_Count(std::int32_t* count) {
    return Output(count, static_cast<std::int32_t>(m_application->Documents().size()));
}

com::HRESULT CModelDocuments::Item(std::int32_t index, word::_Document** document) {
    const auto& documents = m_application->Documents();
    if (index < 1 || index > static_cast<std::int32_t>(documents.size())) {
        return kErrorNoSuchMember;
    }
    return HandOut(documents[static_cast<std::size_t>(index - 1)], document);
}

com::HRESULT CModelDocuments::Add(const std::u16string& templateName, word::_Document** document) {
    if (document == nullptr) {
        return com::E_POINTER;
    }
    if (templateName.empty()) {
        return HandOut(m_application->NewDocument(), document);
    }
    com::ComPtr<CModelDocument> created;
    const com::HRESULT result = m_application->NewDocument(templateName, &created);
    if (com::Failed(result)) {
        return result;
    }
    return HandOut(created, document);
}

com::HRESULT CModelDocuments::Open(const std::u16string& fileName, word::_Document** document) {
    if (document == nullptr) {
        return com::E_POINTER;
    }
    com::ComPtr<CModelDocument> opened;
    const com::HRESULT result = m_application->OpenFile(fileName, &opened);
    if (com::Failed(result)) {
        return result;
    }
    return HandOut(opened, document);
}

}  // namespace quillora::wordmodel
