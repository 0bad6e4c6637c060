#pragma once

#include "platform/word/Find.h"
#include "wordmodel/ModelDocument.h"
#include "wordmodel/core/StoryFind.h"

namespace quillora::wordmodel {

// The "Replace with" text of a document's Find.
class CModelReplacement : public CComObject<word::Replacement> {
public:
    explicit CModelReplacement(com::ComPtr<CModelDocument> document)
        : m_document(std::move(document)) {}

    com::HRESULT ClearFormatting() override { return com::S_OK; }
    com::HRESULT get_Text(std::u16string* text) override;
    com::HRESULT put_Text(const std::u16string& text) override;

private:
    com::ComPtr<CModelDocument> m_document;
};

// Word's Find on the selection of a document. A hit found without replacing becomes the
// selection; the next search goes on after it.
class CModelFind : public CComObject<word::Find> {
public:
    explicit CModelFind(com::ComPtr<CModelDocument> document) : m_document(std::move(document)) {}

    com::HRESULT ClearFormatting() override { return com::S_OK; }
    com::HRESULT get_Text(std::u16string* text) override;
    com::HRESULT put_Text(const std::u16string& text) override;
    com::HRESULT get_Replacement(word::Replacement** replacement) override;
    com::HRESULT get_MatchCase(bool* value) override;
    com::HRESULT put_MatchCase(bool value) override;
    com::HRESULT get_MatchWholeWord(bool* value) override;
    com::HRESULT put_MatchWholeWord(bool value) override;
    com::HRESULT get_MatchWildcards(bool* value) override;
    com::HRESULT put_MatchWildcards(bool value) override;
    com::HRESULT get_MatchByte(bool* value) override;
    com::HRESULT put_MatchByte(bool value) override;
    com::HRESULT get_MatchSoundsLike(bool* value) override;
    com::HRESULT put_MatchSoundsLike(bool value) override;
    com::HRESULT get_MatchAllWordForms(bool* value) override;
    com::HRESULT put_MatchAllWordForms(bool value) override;
    com::HRESULT get_Forward(bool* value) override;
    com::HRESULT put_Forward(bool value) override;
    com::HRESULT get_Wrap(std::int32_t* wrap) override;
    com::HRESULT put_Wrap(std::int32_t wrap) override;
    com::HRESULT get_Format(bool* value) override;
    com::HRESULT put_Format(bool value) override;
    com::HRESULT Execute(const word::FindExecuteArgs& args, bool* found) override;

private:
    FindSettings& Settings() { return m_document->FindState(); }

    com::ComPtr<CModelDocument> m_document;
    CStoryFind m_find;
};

}  // namespace quillora::wordmodel
