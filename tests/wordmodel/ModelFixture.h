#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/word/Wrappers.h"
#include "wordmodel/ModelApplication.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::wordmodel::testing {

// An application with one open document whose paragraphs a test names.
class CModelFixture {
public:
    explicit CModelFixture(std::initializer_list<std::u16string_view> paragraphs = {u"Hello"})
        : m_application(MakeObject<CModelApplication>()),
          m_document(CModelDocument::Create(u"Report.docx")) {
        for (const std::u16string_view paragraph : paragraphs) {
            m_document->Story().AppendParagraph(paragraph);
        }
        m_application->OpenDocument(m_document);
    }

    CStory& Story() const { return m_document->Story(); }
    CModelApplication& Model() const { return *m_application; }
    const com::ComPtr<CModelDocument>& ModelDocument() const { return m_document; }
    word::CApplication Application() const { return word::CApplication(m_application); }
    word::CDocument Document() const { return word::CDocument(m_document); }
    word::CSelection Selection() const { return Application().Selection(); }
    std::u16string Text() const { return Story().Text(0, Story().Length()); }

private:
    com::ComPtr<CModelApplication> m_application;
    com::ComPtr<CModelDocument> m_document;
};

}  // namespace quillora::wordmodel::testing
