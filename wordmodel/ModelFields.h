#pragma once

#include "platform/word/Document.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::wordmodel {

// The fields of a document.
class CModelFields : public CComObject<word::Fields> {
public:
    explicit CModelFields(com::ComPtr<CModelDocument> document) : m_document(std::move(document)) {}

    com::HRESULT get_Count(std::int32_t* count) override {
        return Output(count, m_document->FieldList().Count());
    }
    com::HRESULT Update(std::int32_t* firstError) override {
        return Output(firstError, m_document->FieldList().Update());
    }

private:
    com::ComPtr<CModelDocument> m_document;
};

}  // namespace quillora::wordmodel
