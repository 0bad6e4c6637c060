#pragma once

#include "platform/word/Document.h"
#include "wordmodel/ModelApplication.h"

namespace quillora::wordmodel {

// The application's open documents.
class CModelDocuments : public CComObject<word::Documents> {
public:
    explicit CModelDocuments(com::ComPtr<CModelApplication> application)
        : m_application(std::move(application)) {}

    com::HRESULT get_Count(std::int32_t* count) override;
    com::HRESULT Item(std::int32_t index, word::_Document** document) override;
    com::HRESULT Add(const std::u16string& templateName, word::_Document** document) override;
    com::HRESULT Open(const std::u16string& fileName, word::_Document** document) override;

private:
    com::ComPtr<CModelApplication> m_application;
};

}  // namespace quillora::wordmodel
