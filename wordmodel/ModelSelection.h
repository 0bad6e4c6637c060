#pragma once

#include "platform/word/Selection.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::wordmodel {

// The selection of a document's window.
class CModelSelection : public CComObject<word::Selection> {
public:
    explicit CModelSelection(com::ComPtr<CModelDocument> document)
        : m_document(std::move(document)) {}

    com::HRESULT get_Type(std::int32_t* type) override;
    com::HRESULT get_Start(std::int32_t* start) override;
    com::HRESULT put_Start(std::int32_t start) override;
    com::HRESULT get_End(std::int32_t* end) override;
    com::HRESULT put_End(std::int32_t end) override;
    com::HRESULT SetRange(std::int32_t start, std::int32_t end) override;
    com::HRESULT get_Range(word::Range** range) override;
    com::HRESULT get_Text(std::u16string* text) override;
    com::HRESULT get_Find(word::Find** find) override;
    com::HRESULT get_Font(word::_Font** font) override;
    com::HRESULT get_Paragraphs(word::Paragraphs** paragraphs) override;
    com::HRESULT get_ParagraphFormat(word::_ParagraphFormat** format) override;
    com::HRESULT CopyFormat() override;
    com::HRESULT PasteFormat() override;

private:
    com::ComPtr<CModelDocument> m_document;
};

}  // namespace quillora::wordmodel
