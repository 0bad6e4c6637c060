#include "tests/addin/AddInFixture.h"

#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "wordmodel/ModelApplication.h"

namespace quillora::addintest {

void CAddInTest::SetUp() {
    ui::headless::ResetRecords();
    // Signed out, with no account that would sign in automatically at start.
    *CConfig::GetConfig()->GetLogin() = CLogin();
    *CConfig::GetConfig()->GetCustomStyle() = CCustomStyle{};
    Restart(win::kLangEnglishUS);
}

void CAddInTest::TearDown() {
    if (m_host.Started()) {
        m_host.Stop();
    }
    win::SetThreadUILanguage(win::kLangEnglishUS);
}

void CAddInTest::Restart(win::LANGID language) {
    if (m_host.Started()) {
        m_host.Stop();
    }
    win::SetThreadUILanguage(language);
    m_host.Start(kProgId);
    m_host.ClearInvalidations();
}

com::ComPtr<wordmodel::CModelDocument> CAddInTest::OpenDocument(
    std::u16string_view name, std::initializer_list<std::u16string_view> paragraphs) {
    auto document = wordmodel::CModelDocument::Create(std::u16string(name));
    for (const std::u16string_view paragraph : paragraphs) {
        document->Story().AppendParagraph(paragraph);
    }
    m_host.Application().OpenDocument(document);
    return document;
}

}  // namespace quillora::addintest
